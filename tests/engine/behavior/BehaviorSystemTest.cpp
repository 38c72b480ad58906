/*
 * Checks how the behaviour system keeps its list of state machines and updates them. States log
 * every call to a global trace, which the tests clear after setting up and then compare with the
 * expected order. Most tests call update on a system of their own with machines from the stack,
 * added and removed by hand. The last one uses the system of a running core, where a machine joins
 * and leaves with its object.
 */
#include "engine/behavior/BehaviorSystem.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/behavior/StateMachine.h"
#include "engine/core/Core.h"
#include "engine/objects/GameObject.h"
#include "tests/engine/behavior/BehaviorTestStates.h"
#include "tests/support/HeadlessCore.h"
#include "tests/support/ProbeComponent.h"

namespace {

using behaviortest::condition;
using behaviortest::LoggingState;
using DEVizedu2::BehaviorSystem;
using DEVizedu2::StateMachine;
using Log = std::vector<std::string>;

// A machine started in its state, as the game's machines start themselves.
class StartedMachine : public StateMachine {
public:
    StartedMachine(DEVizedu2::GameObject* owner, DEVizedu2::State* first) : StateMachine(owner)
    {
        changeState(first, 0.0f);
    }
};

class BehaviorSystemTest : public ::testing::Test {
protected:
    // The trace and the condition answers are globals shared by all tests in the program, so each
    // test has to start from a known state.
    void SetUp() override { behaviortest::reset(); }

    testsupport::HeadlessCore game; // the system's timer reads the installed clock
    BehaviorSystem behavior;
    LoggingState a{"A"};
    LoggingState b{"B"};
    LoggingState c{"C"};
};

TEST_F(BehaviorSystemTest, UpdatesEveryMachineInRegistrationOrder)
{
    // The state named B goes first, so the expected order can come only from registration and not
    // from the names. The trace is cleared below because starting the machines already logged
    // their enter calls.
    StartedMachine first(nullptr, &b);
    StartedMachine second(nullptr, &a);
    behavior.addComponent(&first);
    behavior.addComponent(&second);
    behaviortest::trace.clear();

    behavior.update(0.25f);
    EXPECT_EQ(behaviortest::trace, (Log{"B.update 0.25", "A.update 0.25"}));
}

TEST_F(BehaviorSystemTest, TakesOnlyStateMachinesAndRemovesEveryEntryOfOne)
{
    // This probe reports the type of a state machine without being one. The system has to look at
    // the real class, or it would later call machine functions on a foreign object.
    testsupport::ProbeComponent notAMachine(DEVizedu2::ComponentType::StateMachine);
    testsupport::ProbeComponent flocking(DEVizedu2::ComponentType::Flocking);
    behavior.addComponent(&notAMachine);
    behavior.addComponent(&flocking);
    behavior.update(0.25f);
    EXPECT_TRUE(behavior.stateMachines.empty());

    StartedMachine machine(nullptr, &a);
    StartedMachine other(nullptr, &b);
    behavior.addComponent(&machine);
    behavior.addComponent(&other);
    // Registered a second time on purpose: the single removal below has to take out both entries
    // and leave the other machine alone.
    behavior.addComponent(&machine);
    behavior.removeComponent(&machine);
    behavior.removeComponent(&notAMachine);
    EXPECT_EQ(behavior.stateMachines, (DEVizedu2::MemberList<StateMachine>{&other}));
}

TEST_F(BehaviorSystemTest, MachinesTakenOutOrAddedDuringAnUpdate)
{
    StartedMachine remover(nullptr, &a);
    StartedMachine removed(nullptr, &b);
    StartedMachine added(nullptr, &c);
    behavior.addComponent(&remover);
    behavior.addComponent(&removed);
    // Runs inside the system's loop over its machines, so the list changes while it is being
    // walked. The removed machine comes after the running one and has not had its turn yet.
    a.onUpdate = [&] {
        behavior.removeComponent(&removed);
        behavior.addComponent(&added);
    };
    behaviortest::trace.clear();

    behavior.update(0.25f);
    // The one taken out is skipped, the one added waits for the next update.
    EXPECT_EQ(behaviortest::trace, (Log{"A.update 0.25"}));
    EXPECT_EQ(behavior.stateMachines, (DEVizedu2::MemberList<StateMachine>{&remover, &added}));

    // The hook has to go before the second update, or it would add the third machine once more.
    a.onUpdate = nullptr;
    behaviortest::trace.clear();
    behavior.update(0.25f);
    EXPECT_EQ(behaviortest::trace, (Log{"A.update 0.25", "C.update 0.25"}));
}

// On a running core: a live object's machine reaches the behaviour system, runs every sub-step, and stops
// running entirely while the system is suspended, as the pause menu does it.
TEST(BehaviorSystemInCoreTest, RunsEverySubStepAndNothingWhileSuspended)
{
    behaviortest::reset();
    LoggingState idle{"Idle"};
    LoggingState moving{"Moving"};
    StateMachine::addTransition(&condition<0>, &idle, &moving);

    testsupport::HeadlessCore game;
    game.start();
    auto* behavior = static_cast<BehaviorSystem*>(game.core().getSystem(DEVizedu2::SystemType::Behavior));
    ASSERT_NE(behavior, nullptr);
    auto object = std::make_unique<DEVizedu2::GameObject>();
    auto* machine = new StartedMachine(object.get(), &idle);
    object->addComponent(machine);
    ASSERT_EQ(behavior->stateMachines, (DEVizedu2::MemberList<StateMachine>{machine}));
    behaviortest::trace.clear();

    game.step(0.02f); // two sub-steps
    // Each sub-step tests the transition's condition, which answers no, and then updates the
    // state: 2 x 2 = 4 entries.
    EXPECT_EQ(behaviortest::trace.size(), 4u) << testing::PrintToString(behaviortest::trace);

    behavior->flags |= DEVizedu2::SystemFlags::Suspended;
    game.core().paused = true;
    // The condition would now say yes, so a machine that still ran would leave its state. The
    // empty trace shows that the condition is not even asked.
    behaviortest::answers[0] = true;
    behaviortest::trace.clear();
    game.steps(3, 0.02f);
    EXPECT_TRUE(behaviortest::trace.empty()) << testing::PrintToString(behaviortest::trace);
    EXPECT_EQ(machine->currentState, &idle);

    behavior->flags &= static_cast<unsigned char>(~DEVizedu2::SystemFlags::Suspended);
    game.core().paused = false;
    // One step after the system runs again, the waiting transition is taken.
    game.step(1.0f / 60.0f);
    EXPECT_EQ(machine->currentState, &moving);
    EXPECT_EQ(moving.lastOwner, object.get());

    // Deleting the object also takes its machine out of the system, so no dangling pointer stays
    // in the list.
    object.reset();
    EXPECT_TRUE(behavior->stateMachines.empty());
}

} // namespace
