/*
 * Answers questions about the player from Zarkin::instance, which is looked up anew on each call,
 * so no pointer is kept here that could outlive the player. Each function tests the instance for
 * null before using it.
 */
#include "game/flow/level/LevelPlayer.h"

#include "engine/objects/TransformComponent.h"
#include "game/player/hero/Zarkin.h"

namespace ZarkinVask::Levels {

using namespace DEVizedu2;

GameObject* levelPlayer()
{
    return Zarkin::instance;
}

Vec2 playerPosition()
{
    const auto* transform = Zarkin::instance ? Zarkin::instance->getComponent<TransformComponent>() : nullptr;
    return transform ? transform->position : Vec2{};
}

bool playerUsesInventoryControls()
{
    return Zarkin::instance && Zarkin::instance->inventoryControls;
}

int playerSelectedSlot()
{
    return Zarkin::instance ? Zarkin::instance->selectedSlot : -1;
}

int playerSlotKind(int slot)
{
    // The range test comes before the array access, so callers may pass the -1 that
    // playerSelectedSlot returns for no selection.
    if (!Zarkin::instance || slot < 0 || slot >= GhostInventory::SlotCount) {
        return -1;
    }
    return static_cast<int>(Zarkin::instance->slotKinds[slot]);
}

unsigned playerSlotGhostCount(int slot)
{
    // Same guard as playerSlotKind; 0 here can therefore mean an empty slot, a bad index or no
    // player.
    if (!Zarkin::instance || slot < 0 || slot >= GhostInventory::SlotCount) {
        return 0;
    }
    return static_cast<unsigned>(Zarkin::instance->slotGhosts[slot].size());
}

} // namespace ZarkinVask::Levels
