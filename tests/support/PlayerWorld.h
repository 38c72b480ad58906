#pragma once
// A started headless core for tests of the player: a tile map made from rows of characters (as the physics
// test world writes them), a player made through the object factory from a test archetype, frame stepping,
// and key states that tests either inject as window messages (whole frames) or set straight into the input
// system (for tests that update the player's machine by hand).

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "tests/support/HeadlessCore.h"
#include "tests/support/TempFolder.h"

namespace DEVizedu2 {
class Sound;
class TileMap;
}

namespace DEVizedu2 {
class KinematicsComponent;
class State;
}

namespace ZarkinVask {
class Zarkin;
}

namespace testsupport {

// The test archetype of the player: the shape of the game's own (a 200 x 200 sprite with the game's animations,
// a box of 0.3 x 0.5 of it on the "Player" layer, mass 1, friction 0.98).
[[nodiscard]] std::string playerArchetypeText();

class PlayerWorld {
public:
    static constexpr float FrameTime = 1.0f / 60.0f;

    // The core is started: the systems have read the game's settings files.
    PlayerWorld();
    PlayerWorld(const PlayerWorld&) = delete;
    PlayerWorld& operator=(const PlayerWorld&) = delete;
    ~PlayerWorld();

    [[nodiscard]] HeadlessCore& game() { return core; }

    // The map of those layers ('.' empty, '#' solid, 'w' water, '~' water surface, 'L' 'J' slopes whose solid
    // half is lower-left / lower-right, ...) becomes current, with its top-left corner at origin.
    DEVizedu2::TileMap& loadTiles(const std::vector<std::vector<std::string>>& layers, DEVizedu2::Vec2 origin,
                                  unsigned tileSize = 64);
    // A managed player at that position, initialised by one frame of 0 s (its machine is then in Idle).
    ZarkinVask::Zarkin& spawnPlayer(DEVizedu2::Vec2 position);

    // A sound of a five-second tone from the sound cache, to stand in for one of the player's own, so a test
    // can tell whether it played.
    std::shared_ptr<DEVizedu2::Sound> testSound(const std::string& name);

    // Frames of FrameTime each.
    void frames(int count);
    // Frames until the time has passed (rounded to whole frames).
    void seconds(float time);

    TempFolder folder;

private:
    HeadlessCore core;
    int mapsWritten = 0;
};

// Key states written straight into the input system; every key is up when one is made and again when it goes.
class KeyStates {
public:
    KeyStates();
    KeyStates(const KeyStates&) = delete;
    KeyStates& operator=(const KeyStates&) = delete;
    ~KeyStates();

    // Up in the previous input update, down now.
    void press(int code);
    // Down in both.
    void hold(int code);
    // Up in both.
    void release(int code);
    static void releaseAll();
};

// A player standing on a wide flat floor (its top at y = FloorTop), whose state machine a test updates by hand
// with key states set straight into the input system; nothing else runs between the updates.
class HandDrivenPlayer {
public:
    static constexpr float FloorTop = 64.0f;
    static constexpr float StandingHeight = FloorTop + 51.0f; // the position's y with the feet 1 unit above

    explicit HandDrivenPlayer(float x = 640.0f);

    [[nodiscard]] ZarkinVask::Zarkin& zarkin() { return *player; }
    [[nodiscard]] DEVizedu2::KinematicsComponent& body();
    [[nodiscard]] const DEVizedu2::State* state() const;
    [[nodiscard]] const DEVizedu2::State* previousState() const;

    // One update of the machine.
    void update(float dt = PlayerWorld::FrameTime);
    // Updates of dt until the time has passed.
    void updateFor(float time, float dt = PlayerWorld::FrameTime);
    // changeState, as the ghosts do it.
    void enter(DEVizedu2::State* state);
    // Moves the player to that height of its feet above the floor.
    void raise(float feetAboveFloor);

    PlayerWorld world;
    KeyStates keys;

private:
    ZarkinVask::Zarkin* player = nullptr;
};

} // namespace testsupport
