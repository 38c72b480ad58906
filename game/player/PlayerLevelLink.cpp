/*
 * Gives the player's calls to the level empty bodies without effect.
 */
#include "game/player/PlayerLevelLink.h"

namespace ZarkinVask {

void setLevelPlayerActive(bool) {}

void clearLevelActions() {}

void showGhostIconOnHud(GhostKind, int) {}

void bumpGhostIconOnHud(GhostKind) {}

} // namespace ZarkinVask
