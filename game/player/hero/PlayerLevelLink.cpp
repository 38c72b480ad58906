/*
 * Forwards the player's requests to whichever level is current at the moment of the call. The
 * level is looked up anew each time and no pointer to it is kept, so a level change between two
 * calls needs no care here.
 */
#include "game/player/hero/PlayerLevelLink.h"

#include "engine/actions/ActionList.h"
#include "game/flow/level/Level.h"

namespace ZarkinVask {

void setLevelPlayerActive(bool active)
{
    if (Levels::Level* level = Levels::Level::current()) {
        level->playerActive = active;
    }
}

void clearLevelActions()
{
    Levels::Level* level = Levels::Level::current();
    if (level && level->levelActions) {
        level->levelActions->clear();
    }
}

void showGhostIconOnHud(GhostKind kind, int slot)
{
    Levels::Level* level = Levels::Level::current();
    if (level && level->hud) {
        level->hud->showGhostIcon(kind, slot);
    }
}

void bumpGhostIconOnHud(GhostKind kind)
{
    Levels::Level* level = Levels::Level::current();
    if (level && level->hud) {
        level->hud->bumpGhostIcon(kind);
    }
}

} // namespace ZarkinVask
