/*
 * Checks which states count as playing the instrument, by setting the machine's current state and
 * asking isInInstrumentState. The table mixes land, swim and turtle states, five that count and
 * five that do not.
 */
#include <gtest/gtest.h>

#include "engine/behavior/StateMachine.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "game/player/hero/states/ZarkinSwimState.h"
#include "game/player/hero/states/ZarkinTurtleState.h"
#include "tests/support/PlayerWorld.h"

namespace {

using namespace ZarkinVask;

// Graves and ghosts listen to the player through this test; a state missing from it leaves a hit unheard.
TEST(InstrumentStateTest, TheLandSwimAndTurtleInstrumentStatesCountAndNoOtherState)
{
    testsupport::HandDrivenPlayer driver;
    struct Case {
        DEVizedu2::State* state;
        bool instrument;
    };
    const Case cases[] = {
        {ZarkinStateMachine::Vaskming, true},     {ZarkinStateMachine::MovingVaskming, true},
        {ZarkinSwimState::Vaskming, true},        {ZarkinSwimState::SwimmingVaskming, true},
        {ZarkinStateMachine::Idle, false},        {ZarkinStateMachine::Moving, false},
        {ZarkinTurtleState::Vaskming, true},      {ZarkinTurtleState::Swimming, false},
        {ZarkinSwimState::Swimming, false},       {ZarkinSwimState::Floating, false},
    };
    for (const Case& c : cases) {
        // Assigned directly instead of through changeState, so no enter or exit action is needed
        // for the answer: it follows from the current state alone.
        driver.zarkin().stateMachine->currentState = c.state;
        EXPECT_EQ(isInInstrumentState(&driver.zarkin()), c.instrument);
    }
    // A null player is a valid argument and counts as not playing.
    EXPECT_FALSE(isInInstrumentState(nullptr));
}

} // namespace
