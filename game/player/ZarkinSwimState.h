#pragma once
// The player's states in water, on the machine and state base of ZarkinStateMachine. The land states enter
// ZarkinSwimState::Init when they find the player in water.

#include "game/player/ZarkinStateMachine.h"

namespace ZarkinVask {

class ZarkinSwimState {
public:
    class InitState : public ZarkinStateMachine::State {};

    static InitState* const Init;

    // The rows of the swim states, in the order each state tests them; added after the turtle rows.
    static void addTransitions();
};

} // namespace ZarkinVask
