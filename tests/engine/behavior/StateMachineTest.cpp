/*
 * Pins down the order in which a state machine tests transitions and exits, enters and updates
 * states. The states and conditions write to one shared trace, where "?1 0.25" means that
 * condition 1 was asked with a time step of 0.25 and "A.exit 0.25" that state A was left with it.
 * A test adds transitions, sets the answers, enters a state through start and then compares the
 * trace after an update or a direct change.
 */
#include "engine/behavior/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/behavior/State.h"
#include "engine/objects/GameObject.h"
#include "tests/engine/behavior/BehaviorTestStates.h"

namespace {

using behaviortest::answers;
using behaviortest::condition;
using behaviortest::LoggingState;
using DEVizedu2::StateMachine;
using Log = std::vector<std::string>;

class StateMachineTest : public ::testing::Test {
protected:
    // The trace and the condition answers live outside the fixture, so without this reset they
    // would carry over from one test to the next.
    void SetUp() override { behaviortest::reset(); }

    // Enters the state and forgets what that logged.
    void start(DEVizedu2::State* state)
    {
        machine.changeState(state, 0.0f);
        behaviortest::trace.clear();
    }

    // Declared before the machine, which takes its address, so it is also destroyed after it.
    DEVizedu2::GameObject owner;
    StateMachine machine{&owner};
    LoggingState a{"A"};
    LoggingState b{"B"};
    LoggingState c{"C"};
    LoggingState d{"D"};
};

TEST_F(StateMachineTest, OnlyTheFirstTrueTransitionFiresAndLaterOnesAreNotTested)
{
    StateMachine::addTransition(&condition<0>, &a, &b);
    StateMachine::addTransition(&condition<1>, &a, &c);
    StateMachine::addTransition(&condition<2>, &a, &d);
    // Condition 0 stays false and both others are true, so a missing "?2" in the trace proves that
    // testing stopped at the first hit.
    answers[1] = answers[2] = true;
    start(&a);

    DEVizedu2::State* nextDuringExit = nullptr;
    DEVizedu2::State* nextDuringEnter = nullptr;
    // The hooks sample nextState in the middle of the switch: it already names the target during
    // the exit, still does during the enter, and is null once the update returns.
    a.onExit = [&] { nextDuringExit = machine.nextState; };
    c.onEnter = [&] { nextDuringEnter = machine.nextState; };
    machine.update(0.25f);

    EXPECT_EQ(behaviortest::trace, (Log{"?0 0.25", "?1 0.25", "A.exit 0.25", "C.enter 0.25", "C.update 0.25"}));
    EXPECT_EQ(machine.currentState, &c);
    EXPECT_EQ(machine.previousState, &a);
    EXPECT_EQ(machine.nextState, nullptr);
    EXPECT_EQ(nextDuringExit, &c);
    EXPECT_EQ(nextDuringEnter, &c);
    EXPECT_EQ(c.lastOwner, &owner);
    EXPECT_EQ(behaviortest::lastConditionOwner, &owner);
}

TEST_F(StateMachineTest, WithoutATrueConditionTheStateJustUpdates)
{
    StateMachine::addTransition(&condition<0>, &a, &b);
    start(&a);
    machine.update(0.5f);
    // A step of zero is not skipped: the condition is asked and the state updated as usual.
    machine.update(0.0f);
    EXPECT_EQ(behaviortest::trace, (Log{"?0 0.5", "A.update 0.5", "?0 0", "A.update 0"}));

    start(&d); // no transitions at all
    machine.update(0.125f);
    machine.update(0.125f);
    EXPECT_EQ(behaviortest::trace, (Log{"D.update 0.125", "D.update 0.125"}));
}

TEST_F(StateMachineTest, WithoutACurrentStateNothingRuns)
{
    StateMachine::addTransition(&condition<0>, &a, &b);
    answers[0] = true;
    machine.update(0.25f);
    EXPECT_TRUE(behaviortest::trace.empty());
    EXPECT_EQ(machine.currentState, nullptr);
}

TEST_F(StateMachineTest, ChangeStateSwitchesAtOnceWithoutAnUpdate)
{
    machine.changeState(&a, 0.0f);
    EXPECT_EQ(behaviortest::trace, (Log{"A.enter 0"}));
    // There was no state to leave, so no exit is logged and the previous state stays null.
    EXPECT_EQ(machine.previousState, nullptr);

    behaviortest::trace.clear();
    machine.changeState(&b, 0.0f);
    EXPECT_EQ(behaviortest::trace, (Log{"A.exit 0", "B.enter 0"}));
    EXPECT_EQ(machine.currentState, &b);
    EXPECT_EQ(machine.previousState, &a);
    EXPECT_EQ(machine.nextState, nullptr);
}

TEST_F(StateMachineTest, ChangingToTheCurrentStateExitsAndReentersIt)
{
    start(&a);
    machine.changeState(&a, 0.0f);
    EXPECT_EQ(behaviortest::trace, (Log{"A.exit 0", "A.enter 0"}));
    EXPECT_EQ(machine.previousState, &a);
    EXPECT_EQ(machine.currentState, &a);

    behaviortest::trace.clear();
    // A transition back to its own state is a full switch as well, and the state is then updated
    // in the same call.
    StateMachine::addTransition(&condition<0>, &a, &a);
    answers[0] = true;
    machine.update(0.5f);
    EXPECT_EQ(behaviortest::trace, (Log{"?0 0.5", "A.exit 0.5", "A.enter 0.5", "A.update 0.5"}));
}

TEST_F(StateMachineTest, AnEnterThatChangesStateEndsThereAndUpdatesIt)
{
    StateMachine::addTransition(&condition<0>, &a, &b);
    StateMachine::addTransition(&condition<1>, &c, &d);
    answers[0] = answers[1] = true;
    // The nested change passes a step of 0 while the outer update runs with 0.25, so the trace
    // shows which of the two calls made each entry.
    b.onEnter = [&] { machine.changeState(&c, 0.0f); };
    start(&a);

    machine.update(0.25f);

    // C's own transition waits for the next update.
    EXPECT_EQ(behaviortest::trace,
              (Log{"?0 0.25", "A.exit 0.25", "B.enter 0.25", "B.exit 0", "C.enter 0", "C.update 0.25"}));
    EXPECT_EQ(machine.currentState, &c);
    // The nested switch from B to C is the last one recorded; the outer switch from A to B must
    // not overwrite it when it resumes.
    EXPECT_EQ(machine.previousState, &b);
    EXPECT_EQ(machine.nextState, nullptr);
}

TEST_F(StateMachineTest, AnUpdateThatChangesStateSwitchesAtOnceAndTheNewTransitionsWait)
{
    StateMachine::addTransition(&condition<0>, &a, &c);
    StateMachine::addTransition(&condition<1>, &b, &c);
    // The hook runs inside A's update, after A's transitions were tested. B is therefore entered
    // in this call but neither tested nor updated until the next one.
    a.onUpdate = [&] { machine.changeState(&b, 0.0f); };
    start(&a);

    machine.update(0.25f);
    EXPECT_EQ(behaviortest::trace, (Log{"?0 0.25", "A.update 0.25", "A.exit 0", "B.enter 0"}));
    EXPECT_EQ(machine.currentState, &b);

    behaviortest::trace.clear();
    machine.update(0.25f);
    EXPECT_EQ(behaviortest::trace, (Log{"?1 0.25", "B.update 0.25"}));
}

TEST_F(StateMachineTest, TransitionsAreKeptInOrderAndNeverMerged)
{
    StateMachine::addTransition(&condition<0>, &a, &b);
    StateMachine::addTransition(&condition<0>, &a, &b);
    {
        // The block destroys this delegate before the update below asks the condition.
        const DEVizedu2::TransitionCondition temporary(&condition<1>);
        a.addTransition(&c, temporary);
    }
    ASSERT_EQ(a.transitions.size(), 3u);
    EXPECT_EQ(a.transitions[0].target, &b);
    EXPECT_EQ(a.transitions[1].target, &b);
    EXPECT_EQ(a.transitions[2].target, &c);

    // The copy outlives the delegate it was made from.
    start(&a);
    answers[1] = true;
    machine.update(0.5f);
    // "?0" appears twice because the two equal transitions are separate entries, each tested in
    // turn before the third one fires.
    EXPECT_EQ(behaviortest::trace, (Log{"?0 0.5", "?0 0.5", "?1 0.5", "A.exit 0.5", "C.enter 0.5", "C.update 0.5"}));
}

TEST_F(StateMachineTest, AGlobalStateIsEnteredBeforeEachUpdate)
{
    LoggingState global{"G"};
    StateMachine::addTransition(&condition<0>, &a, &b);
    start(&a);
    machine.globalState = &global;
    machine.update(0.5f);
    // The global state is entered again with the update's own step, ahead of the transition test,
    // and gets no update call of its own.
    EXPECT_EQ(behaviortest::trace, (Log{"G.enter 0.5", "?0 0.5", "A.update 0.5"}));
}

TEST_F(StateMachineTest, IsAComponentThatIsNeverCopied)
{
    EXPECT_EQ(machine.type, static_cast<int>(DEVizedu2::ComponentType::StateMachine));
    EXPECT_EQ(machine.owner, &owner);
    EXPECT_EQ(machine.clone(), nullptr);
}

} // namespace
