/*
 * Plays levels on a headless core that the constructor starts. Entering a state only queues it and
 * the step that follows makes the switch, so the lookups see the new state once enter returns.
 * They ask the core on each call and keep nothing, so they follow later state changes too.
 */
#include "tests/support/LevelSession.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/objects/Archetype.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "game/flow/level/GenericLevel.h"

namespace testsupport {

using namespace DEVizedu2;

LevelSession::LevelSession(HeadlessCoreOptions options) : game(std::move(options))
{
    game.start();
}

void LevelSession::enter(GameState* state)
{
    game.core().gameStateManager.setNextState(state);
    game.step(FrameTime);
}

ZarkinVask::Levels::Level& LevelSession::enterLevel(const std::string& levelFile)
{
    auto* level = new ZarkinVask::Levels::GenericLevel(levelFile);
    enter(level);
    return *level;
}

void LevelSession::frames(int count)
{
    game.steps(count, FrameTime);
}

ZarkinVask::Levels::Level* LevelSession::level()
{
    return dynamic_cast<ZarkinVask::Levels::Level*>(state());
}

GameState* LevelSession::state()
{
    return game.core().gameStateManager.currentState;
}

GraphicsSystem& LevelSession::graphics()
{
    return *static_cast<GraphicsSystem*>(game.core().getSystem(SystemType::Graphics));
}

Vec2 LevelSession::camera()
{
    const Camera& camera = *graphics().camera;
    return {camera.x, camera.y};
}

// Objects without an archetype are passed over; with several of the type, the order of the
// factory's container decides.
GameObject* LevelSession::findObject(const std::string& type)
{
    for (const auto& [id, object] : game.core().objectFactory.objects) {
        if (object->archetype && object->archetype->type == type) {
            return object;
        }
    }
    return nullptr;
}

// A null object or one without a transform gives (0, 0), the same answer as an object at the
// origin.
Vec2 LevelSession::positionOf(const GameObject* object)
{
    const auto* transform = object ? object->getComponent<TransformComponent>() : nullptr;
    return transform ? transform->position : Vec2{};
}

} // namespace testsupport
