/*
 * Brings up a running core with a player in it, built from a small archetype text, and gives tests
 * two ways to drive it. Whole frames go through core.steps, while the hand-driven player calls its
 * state machine's update directly on key states written into the input system. A map is loaded
 * first and the player is spawned after it, since spawning already runs a frame. The key states
 * are static in the input system, so they outlive a world; they are cleared when a world or a key
 * holder is made and again when it goes.
 */
#include "tests/support/PlayerWorld.h"

#include <cmath>

#include "engine/core/Core.h"
#include "engine/core/InputSystem.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "engine/tiles/LevelSystem.h"
#include "engine/tiles/TileLayer.h"
#include "engine/tiles/TileMap.h"
#include "engine/physics/KinematicsComponent.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "tests/support/PhysicsWorld.h"
#include "tests/support/SoundFiles.h"

namespace testsupport {

using DEVizedu2::InputSystem;

std::string playerArchetypeText()
{
    return R"({
  "Type": "Zarkin",
  "Transform": {"Position": {"x": 0, "y": 0}, "Scale": {"x": 200, "y": 200}, "Rotation": 0, "ZOrder": 0.5},
  "Animation": {"Animation": "Resources/Zarkin/Zarkin_Idle.anim", "Looping": true},
  "Graphics": {"Shader": "Resources/default.fx"},
  "Kinematics": {"Mass": 1, "Restitution": 0, "Friction": 0.98, "FixedRotation": true, "HasGravity": true},
  "Collider": {"Box": {"PositionOffset": {"x": 0, "y": 0}, "ScaleOffset": {"x": 0.3, "y": 0.5}},
               "CollisionLayerName": "Player"}
})";
}

PlayerWorld::PlayerWorld()
{
    KeyStates::releaseAll();
    core.start();
}

PlayerWorld::~PlayerWorld()
{
    KeyStates::releaseAll();
}

DEVizedu2::TileMap& PlayerWorld::loadTiles(const std::vector<std::vector<std::string>>& layers,
                                           DEVizedu2::Vec2 origin, unsigned tileSize)
{
    DEVizedu2::LevelSystem& level = *DEVizedu2::Core::system<DEVizedu2::LevelSystem>();
    // A new file each time: the map cache knows a map by its file name.
    level.setTileMap(writeTileMap(folder, layers, "map" + std::to_string(++mapsWritten)));
    DEVizedu2::TileMap& map = *level.getTileMap();
    map.origin = origin;
    map.tileWidth = tileSize;
    map.tileHeight = tileSize;
    // The layers carry a tile size of their own, so the map's size and theirs are set together.
    for (DEVizedu2::TileLayer* layer : map.layers) {
        layer->setTileSize(tileSize, tileSize);
    }
    return map;
}

ZarkinVask::Zarkin& PlayerWorld::spawnPlayer(DEVizedu2::Vec2 position)
{
    const std::string archetype = folder.write("Zarkin.qfo", playerArchetypeText());
    auto* player = static_cast<ZarkinVask::Zarkin*>(DEVizedu2::ObjectFactory::instance->create(archetype));
    player->getComponent<DEVizedu2::TransformComponent>()->position = position;
    // The position is set before this frame, so the player's first update already happens where
    // the test wants it.
    core.step(0.0f);
    return *player;
}

std::shared_ptr<DEVizedu2::Sound> PlayerWorld::testSound(const std::string& name)
{
    SoundDescription description;
    description.soundFile = folder.write(name + ".wav", toneWavBytes(5.0));
    return DEVizedu2::ResourceManager::get<DEVizedu2::Sound>(folder.write(name + ".sound", soundFileText(description)));
}

void PlayerWorld::frames(int count)
{
    core.steps(count, FrameTime);
}

void PlayerWorld::seconds(float time)
{
    // Rounding rather than cutting off keeps 0.5 s at 30 frames even when the division lands just
    // under it.
    frames(static_cast<int>(std::lround(time / FrameTime)));
}

KeyStates::KeyStates()
{
    releaseAll();
}

KeyStates::~KeyStates()
{
    releaseAll();
}

void KeyStates::press(int code)
{
    InputSystem::keyStates[code] = {InputSystem::Up, InputSystem::Down, InputSystem::Down};
}

void KeyStates::hold(int code)
{
    InputSystem::keyStates[code] = {InputSystem::Down, InputSystem::Down, InputSystem::Down};
}

void KeyStates::release(int code)
{
    InputSystem::keyStates[code] = {InputSystem::Up, InputSystem::Up, InputSystem::Up};
}

void KeyStates::releaseAll()
{
    for (InputSystem::KeyState& key : InputSystem::keyStates) {
        key = {};
    }
}

HandDrivenPlayer::HandDrivenPlayer(float x)
{
    // 40 columns of 64 from x = 0, the floor in the bottom row.
    const std::string air(40, '.');
    const std::string floor(40, '#');
    // The origin is the map's top-left corner: 64 + 5 * 64 = 384, so the sixth row spans y = 64
    // down to 0 and its top is FloorTop.
    world.loadTiles({{air, air, air, air, air, floor}}, {0.0f, FloorTop + 5 * 64.0f});
    player = &world.spawnPlayer({x, StandingHeight});
}

DEVizedu2::KinematicsComponent& HandDrivenPlayer::body()
{
    return *player->getComponent<DEVizedu2::KinematicsComponent>();
}

const DEVizedu2::State* HandDrivenPlayer::state() const
{
    return player->stateMachine->currentState;
}

const DEVizedu2::State* HandDrivenPlayer::previousState() const
{
    return player->stateMachine->previousState;
}

void HandDrivenPlayer::update(float dt)
{
    player->stateMachine->update(dt);
}

// Nothing here advances the key states, so a key set by press still reads as newly down in each of
// these updates.
void HandDrivenPlayer::updateFor(float time, float dt)
{
    const int count = static_cast<int>(std::lround(time / dt));
    for (int i = 0; i < count; ++i) {
        update(dt);
    }
}

void HandDrivenPlayer::enter(DEVizedu2::State* state)
{
    player->stateMachine->changeState(state, 0.0f);
}

void HandDrivenPlayer::raise(float feetAboveFloor)
{
    // The collider is half as high as the 200-unit sprite, so its centre is 50 above the feet:
    // raise(1) gives 64 + 50 + 1 = 115, the same as StandingHeight.
    player->getComponent<DEVizedu2::TransformComponent>()->position.y = FloorTop + 50.0f + feetAboveFloor;
}

} // namespace testsupport
