#pragma once
// The player's states while riding the turtle ghost, on the machine and state base of ZarkinStateMachine.
// The turtle ghost's use enters them.

#include "game/player/hero/states/ZarkinStateMachine.h"

namespace ZarkinVask {

class ZarkinTurtleState {
public:
    // The rows of the turtle states, in the order each state tests them; added after the land rows.
    static void addTransitions();
};

} // namespace ZarkinVask
