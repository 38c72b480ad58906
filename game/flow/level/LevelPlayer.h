#pragma once
// The level's one way to the player: the camera, the HUD and the level read the player only through these,
// and every one of them answers sensibly while the level has no player.

#include "engine/math/Vec2.h"

namespace DEVizedu2 {
class GameObject;
}

namespace ZarkinVask::Levels {

// The live player, or null when the level has none.
[[nodiscard]] DEVizedu2::GameObject* levelPlayer();
// The player's position; (0, 0) without a player.
[[nodiscard]] DEVizedu2::Vec2 playerPosition();
// The player uses the selected-slot controls; false without a player.
[[nodiscard]] bool playerUsesInventoryControls();
// The player's selected slot, -1 for none or without a player.
[[nodiscard]] int playerSelectedSlot();
// The ghost kind held in the slot, -1 for an empty slot, a slot out of range or no player.
[[nodiscard]] int playerSlotKind(int slot);
// The number of ghosts in the slot's list; 0 for a slot out of range or without a player.
[[nodiscard]] unsigned playerSlotGhostCount(int slot);

} // namespace ZarkinVask::Levels
