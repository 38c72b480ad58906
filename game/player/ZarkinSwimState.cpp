#include "game/player/ZarkinSwimState.h"

namespace ZarkinVask {

namespace {

ZarkinSwimState::InitState initState;

} // namespace

ZarkinSwimState::InitState* const ZarkinSwimState::Init = &initState;

void ZarkinSwimState::addTransitions()
{
    // The swimming states and their rows are yet to come; until then a player who reaches the water stays in
    // Init.
}

} // namespace ZarkinVask
