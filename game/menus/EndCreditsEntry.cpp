#include "game/menus/EndCreditsEntry.h"

namespace ZarkinVask {

// The end credits are not part of the game yet.
DEVizedu2::GameState* newEndCredits()
{
    return nullptr;
}

} // namespace ZarkinVask
