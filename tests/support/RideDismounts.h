#pragma once
// The jump keys during a ride on a ghost (the balloon's float, the rocket's ride): the same cases run for each
// kind that carries the player, against its own dismount settings.

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/behavior/State.h"
#include "engine/behavior/StateMachine.h"
#include "game/player/ghosts/GhostStateMachine.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "tests/support/PlayerWorld.h"

namespace testsupport {

struct DismountCase {
    bool allowed;   // the kind's dismountAllowed
    bool jump;      // the kind's jumpDismount
    bool secondKey; // the second jump key held instead of the first
    const DEVizedu2::State* playerAfter;
    const DEVizedu2::State* ghostAfter;
};

// For each case: the kind's settings set, the ghost picked up, the player idle, the ride started, one update
// of the ride with the jump key held; then the player's and the ghost's states are checked, and `after` is
// called for what a kind checks besides.
template <class Kind>
void checkJumpDismounts(HandDrivenPlayer& driven, Kind& ghost, const std::vector<DismountCase>& cases,
                        const std::function<void()>& after = {})
{
    using ZarkinVask::GhostStateMachine;
    using ZarkinVask::Zarkin;
    for (const DismountCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "allowed " << c.allowed << ", jump " << c.jump);
        Kind::dismountAllowed = c.allowed;
        Kind::jumpDismount = c.jump;
        ghost.stateMachine->changeState(GhostStateMachine::PickedUp, 0.0f);
        driven.enter(ZarkinVask::ZarkinStateMachine::Idle);
        ghost.stateMachine->changeState(GhostStateMachine::InUse, 0.0f);
        driven.keys.press(c.secondKey ? Zarkin::controls.jump2 : Zarkin::controls.jump1);
        ghost.updateUse(1.0f / 60.0f);
        driven.keys.releaseAll();
        EXPECT_EQ(driven.state(), c.playerAfter);
        EXPECT_EQ(ghost.stateMachine->currentState, c.ghostAfter);
        if (after) {
            after();
        }
    }
}

} // namespace testsupport
