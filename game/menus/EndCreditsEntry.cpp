#include "game/menus/EndCreditsEntry.h"

#include "game/menus/EndCredits.h"

namespace ZarkinVask {

DEVizedu2::GameState* newEndCredits()
{
    return new EndCredits;
}

} // namespace ZarkinVask
