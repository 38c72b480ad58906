#include "game/player/hero/states/ZarkinTurtleState.h"

namespace ZarkinVask {

void ZarkinTurtleState::addTransitions()
{
    // The riding states and their rows are yet to come, with the turtle ghost that enters them.
}

} // namespace ZarkinVask
