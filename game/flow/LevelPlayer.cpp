/*
 * Finds the level's player by scanning the object factory's list and answers questions about it
 * for other code. The position query goes through that same scan each time, while the inventory
 * queries give fixed answers: no inventory controls, no slot and no ghosts.
 */
#include "game/flow/LevelPlayer.h"

#include "engine/objects/Archetype.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"

namespace ZarkinVask::Levels {

using namespace DEVizedu2;

GameObject* levelPlayer()
{
    if (!ObjectFactory::instance) {
        return nullptr;
    }
    for (const auto& [id, object] : ObjectFactory::instance->objects) {
        if (object && object->archetype && object->archetype->type == "Zarkin" && !object->destroyRequested) {
            return object;
        }
    }
    return nullptr;
}

// Falls back to the origin when there is no player or it has no transform, so a caller can't tell
// that from a player standing there.
Vec2 playerPosition()
{
    GameObject* player = levelPlayer();
    auto* transform = player ? player->getComponent<TransformComponent>() : nullptr;
    return transform ? transform->position : Vec2{};
}

bool playerUsesInventoryControls()
{
    return false;
}

int playerSelectedSlot()
{
    return -1;
}

int playerSlotKind(int)
{
    return -1;
}

unsigned playerSlotGhostCount(int)
{
    return 0;
}

} // namespace ZarkinVask::Levels
