#pragma once
// A started headless core for playing levels: enters a game state, steps frames of 1/60 s (one fixed sub-step
// each) and reads the running level, its camera and its objects. Keys are held through the core's pressKey and
// releaseKey.

#include <string>

#include "engine/math/Vec2.h"
#include "tests/support/HeadlessCore.h"

namespace DEVizedu2 {
class Camera;
class GameObject;
class GameState;
class GraphicsSystem;
} // namespace DEVizedu2

namespace ZarkinVask::Levels {
class Level;
}

namespace testsupport {

inline constexpr float FrameTime = 1.0f / 60.0f;

class LevelSession {
public:
    explicit LevelSession(HeadlessCoreOptions options = {});

    // The state becomes the next state and the frame that enters it runs.
    void enter(DEVizedu2::GameState* state);
    // A GenericLevel of the file entered directly, without a loading screen; the running level.
    ZarkinVask::Levels::Level& enterLevel(const std::string& levelFile);
    void frames(int count);

    // The running level, or null when the current state is none.
    [[nodiscard]] ZarkinVask::Levels::Level* level();
    [[nodiscard]] DEVizedu2::GameState* state();
    [[nodiscard]] DEVizedu2::GraphicsSystem& graphics();
    [[nodiscard]] DEVizedu2::Vec2 camera();
    // The first managed object whose archetype type is that, or null.
    [[nodiscard]] DEVizedu2::GameObject* findObject(const std::string& type);
    [[nodiscard]] DEVizedu2::Vec2 positionOf(const DEVizedu2::GameObject* object);

    HeadlessCore game;
};

} // namespace testsupport
