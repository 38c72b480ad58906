#pragma once
// What the player does to the running level: its idle states tell the level's zoom whether the player is
// active, and its inventory tells the HUD about new and growing slots. Each does nothing while the running
// game state is not a level, or the level has no HUD.

#include "game/player/ghosts/GhostKind.h"

namespace ZarkinVask {

void setLevelPlayerActive(bool active);
// Deletes every action of the level's own list, so the zoom rules start a new tween at the next update.
void clearLevelActions();
void showGhostIconOnHud(GhostKind kind, int slot);
void bumpGhostIconOnHud(GhostKind kind);

} // namespace ZarkinVask
