/*
 * Tests the core's frame loop, system registration, component routing, start and shutdown on a
 * headless core. The frame tests attach a call log or an observer to the systems, start the core,
 * run one frame and compare what each system received. A frame is cut into sub-steps of at most
 * FrameTime, and graphics follows once with the whole frame time. The expected system order is
 * written out here, so adding or moving a system means changing these lists as well.
 */
#include "engine/core/Core.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "engine/actions/ActionSystem.h"
#include "engine/behavior/BehaviorSystem.h"
#include "engine/core/EventSystem.h"
#include "engine/core/FrameRateController.h"
#include "engine/core/ISystem.h"
#include "engine/core/InputSystem.h"
#include "engine/core/UserInterfaceSystem.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/objects/IComponent.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/sound/SoundSystem.h"
#include "engine/tiles/LevelSystem.h"
#include "tests/support/HeadlessCore.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/SystemCallLog.h"

namespace {

using DEVizedu2::ComponentType;
using DEVizedu2::SystemFlags::AlwaysActive;
using DEVizedu2::SystemFlags::FrameRate;
using DEVizedu2::SystemFlags::OncePerFrame;
using DEVizedu2::SystemFlags::Suspended;
using DEVizedu2::SystemFlags::ZeroStepWhenIdle;
using testsupport::HeadlessCore;
using testsupport::SystemCall;
using testsupport::SystemCallLog;

// The longest sub-step, 1/60 s; longer frames are split into pieces of this size plus a remainder.
constexpr float FrameTime = DEVizedu2::FrameRateController::DefaultFrameTime;

// The updates one frame should make: every system but graphics in each sub-step, the user interface and the
// level system in the first one only, then graphics once with the whole frame time.
std::vector<SystemCall> expectedFrame(const std::vector<float>& subSteps, float frameDt)
{
    std::vector<SystemCall> calls;
    // For a 0.02 s frame this gives ten calls in the first sub-step, eight in the second and one
    // for graphics, 19 in total.
    for (std::size_t i = 0; i < subSteps.size(); ++i) {
        const bool first = i == 0;
        for (const char* name : {"gameState", "objects", "events", "interface", "input", "behavior", "sound",
                                 "physics", "actions", "level"}) {
            const std::string system = name;
            if (!first && (system == "interface" || system == "level")) {
                continue;
            }
            calls.push_back({system, "update", subSteps[i]});
        }
    }
    calls.push_back({"graphics", "update", frameDt});
    return calls;
}

// Times are compared with a tolerance because the last sub-step is what remains after repeated
// float subtraction. The size check comes first and leaves the helper on a mismatch, so the loop
// never indexes past the shorter list.
void expectCallsNear(const std::vector<SystemCall>& actual, const std::vector<SystemCall>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].system, expected[i].system) << "call " << i;
        EXPECT_EQ(actual[i].call, expected[i].call) << "call " << i;
        EXPECT_NEAR(actual[i].dt, expected[i].dt, 1e-6f) << "call " << i << " (" << actual[i].system << ")";
    }
}

struct FrameCase {
    const char* label;
    float dt;
    std::vector<float> subSteps;
    // GoogleTest finds this overload by argument lookup and prints the label instead of the raw
    // bytes of the struct.
    friend void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.label; }
};

class CoreFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(CoreFrameTest, CutsTheFrameIntoFixedSubStepsAndUpdatesEachSystemInItsSlots)
{
    const FrameCase& frame = GetParam();
    HeadlessCore game;
    SystemCallLog& log = *testsupport::recordSystemCalls(game.core());
    game.start();
    // Dropping what was logged up to here leaves only the calls of the one frame under test.
    log.clear();

    game.step(frame.dt);

    expectCallsNear(log.calls, expectedFrame(frame.subSteps, frame.dt));
}

// A frame of zero still makes one sub-step. 0.02 s gives 0.01667 and 0.00333, and 0.04 s gives
// twice 0.01667 and then 0.00667. The labels become part of the test names, so they must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    FrameTimes, CoreFrameTest,
    ::testing::Values(FrameCase{"zero", 0.0f, {0.0f}}, FrameCase{"exactlyOneSixtieth", FrameTime, {FrameTime}},
                      FrameCase{"twentyMs", 0.02f, {FrameTime, 0.02f - FrameTime}},
                      FrameCase{"fortyMs", 0.04f, {FrameTime, FrameTime, 0.04f - 2 * FrameTime}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CoreTest, AFrameAboveTheCapIsCutToATenthOfASecondOfSubSteps)
{
    HeadlessCore game;
    SystemCallLog& log = *testsupport::recordSystemCalls(game.core());
    game.start();
    log.clear();

    // Unlike the step calls elsewhere, tick returns the frame time that was used: 0.15 s goes in
    // and the cap of 0.1 s comes out.
    const float dt = game.tick(0.15);

    EXPECT_FLOAT_EQ(dt, 0.1f);
    const std::vector<float> subSteps = log.updatesOf("gameState");
    // Six full sub-steps; float rounding may leave a seventh of almost nothing.
    ASSERT_GE(subSteps.size(), 6u);
    ASSERT_LE(subSteps.size(), 7u);
    float total = 0.0f;
    for (std::size_t i = 0; i < subSteps.size(); ++i) {
        if (i < 6) {
            EXPECT_FLOAT_EQ(subSteps[i], FrameTime);
        } else {
            // A seventh sub-step may only be the rounding remainder of 0.1 minus six times 1/60.
            EXPECT_LT(subSteps[i], 1e-5f);
        }
        total += subSteps[i];
    }
    EXPECT_NEAR(total, 0.1f, 1e-5f);
    EXPECT_EQ(log.updatesOf("interface").size(), 1u);
    EXPECT_EQ(log.updatesOf("level").size(), 1u);
    EXPECT_EQ(log.updatesOf("graphics"), std::vector<float>{0.1f});
}

TEST(CoreTest, SuspendedPhysicsStillGetsAZeroStepWhileSuspendedBehaviourGetsNothing)
{
    HeadlessCore game;
    SystemCallLog& log = *testsupport::recordSystemCalls(game.core());
    game.start();
    // The flag is added to those already set, so physics keeps ZeroStepWhenIdle, which behaviour
    // does not have. That difference is what separates the two results below.
    game.core().systems[testsupport::PhysicsSlot]->flags |= Suspended;
    game.core().systems[testsupport::BehaviorSlot]->flags |= Suspended;
    log.clear();

    game.step(0.02f);

    // The 0.02 s frame has two sub-steps, so physics is called twice, each time with zero instead
    // of the real step.
    EXPECT_EQ(log.updatesOf("physics"), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_TRUE(log.updatesOf("behavior").empty());
    EXPECT_EQ(log.updatesOf("input").size(), 2u);
}

TEST(CoreTest, PausingGivesOneSubStepOfZeroToEverySystemThatRuns)
{
    HeadlessCore game;
    SystemCallLog& log = *testsupport::recordSystemCalls(game.core());
    game.start();
    game.core().paused = true;
    log.clear();

    game.step(0.05f);

    // Unpaused, 0.05 s would make about three sub-steps. Paused, it makes a single one of zero,
    // and graphics also receives zero.
    expectCallsNear(log.calls, expectedFrame({0.0f}, 0.0f));
}

TEST(CoreTest, PhysicsDebugDrawIsOnInTheLastSubStepOnly)
{
    HeadlessCore game;
    auto* physics = static_cast<DEVizedu2::PhysicsSystem*>(game.core().getSystem(DEVizedu2::SystemType::Physics));
    std::vector<bool> switchPerSubStep;
    // Samples the switch once per physics update, so the vector has one entry for each sub-step of
    // the frame.
    testsupport::observeSystem(game.core(), testsupport::PhysicsSlot,
                               [&](float) { switchPerSubStep.push_back(physics->debugDraw.debugDrawEnabled); });
    game.start();

    game.core().debugDraw = true;
    game.step(0.04f);
    // 0.04 s makes three sub-steps, and drawing is on in the third alone, so the debug shapes are
    // not drawn once per sub-step.
    EXPECT_EQ(switchPerSubStep, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(physics->debugDraw.debugDrawEnabled) << "left on until the next frame clears it";

    switchPerSubStep.clear();
    game.step(0.0f);
    EXPECT_EQ(switchPerSubStep, std::vector<bool>{true}) << "a zero frame restores it in its one sub-step";

    switchPerSubStep.clear();
    game.core().debugDraw = false;
    game.step(0.02f);
    // The switch was still on after the zero frame, so the first false also shows that a new frame
    // clears it.
    EXPECT_EQ(switchPerSubStep, (std::vector<bool>{false, false}));
}

TEST(CoreTest, RegistersTheElevenSystemsWithTheirTypesFlagsAndComponentTypes)
{
    HeadlessCore game;
    const auto& systems = game.core().systems;
    struct Slot {
        int type;
        unsigned char flags;
        std::set<int> handled;
    };
    const auto id = [](ComponentType type) { return static_cast<int>(type); };
    // Listed in registration order, which is also the slot order. The type ids are plain numbers
    // on purpose of the check: renumbering the enum makes it fail.
    const std::vector<Slot> expected{
        {12, 0, {}},
        {12, 0, {}},
        {7, AlwaysActive, {}},
        {1, AlwaysActive | OncePerFrame, {}},
        {2, AlwaysActive, {}},
        {8, 0, {id(ComponentType::StateMachine), id(ComponentType::Flocking)}},
        {5, AlwaysActive, {}},
        {4, ZeroStepWhenIdle, {id(ComponentType::Kinematics), id(ComponentType::Collider)}},
        {3, AlwaysActive | FrameRate, {id(ComponentType::Animation), id(ComponentType::Graphics)}},
        {13, 0, {id(ComponentType::Action)}},
        {14, OncePerFrame, {}},
    };
    // Stops the test on a different count, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(systems.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(systems[i]->type, expected[i].type) << testsupport::slotName(static_cast<int>(i));
        EXPECT_EQ(systems[i]->flags, expected[i].flags) << testsupport::slotName(static_cast<int>(i));
        EXPECT_EQ(systems[i]->handledTypes, expected[i].handled) << testsupport::slotName(static_cast<int>(i));
    }
    // The object-factory adapter, registered second, holds the slot of type 12; 6, 9, 10 and 11 stay empty.
    EXPECT_EQ(game.core().systemsById[12], systems[1].get());
    for (int empty : {0, 6, 9, 10, 11}) {
        EXPECT_EQ(game.core().systemsById[static_cast<std::size_t>(empty)], nullptr) << empty;
    }
    // Starts at 2 because the first two systems share type 12 and the table can hold only one of
    // them, so slot 0 cannot be found by its id.
    for (std::size_t i = 2; i < systems.size(); ++i) {
        EXPECT_EQ(game.core().systemsById[static_cast<std::size_t>(systems[i]->type)], systems[i].get());
    }
}

TEST(CoreTest, AnnouncesAComponentOnlyToTheSystemsThatHandleItsType)
{
    HeadlessCore game;
    SystemCallLog& log = *testsupport::recordSystemCalls(game.core());
    struct Case {
        ComponentType type;
        std::vector<std::string> systems;
    };
    // Transform and Data expect no call at all, since no system lists them among its handled
    // types.
    const std::vector<Case> cases{
        {ComponentType::Graphics, {"graphics"}},     {ComponentType::Animation, {"graphics"}},
        {ComponentType::Collider, {"physics"}},      {ComponentType::Kinematics, {"physics"}},
        {ComponentType::StateMachine, {"behavior"}}, {ComponentType::Flocking, {"behavior"}},
        {ComponentType::Action, {"actions"}},        {ComponentType::Transform, {}},
        {ComponentType::Data, {}},
    };
    for (const Case& c : cases) {
        log.clear();
        testsupport::ProbeComponent component(c.type);
        game.core().addComponent(&component);
        game.core().removeComponent(&component);
        // The expected list has the add calls first and then the remove calls, matching the order
        // of the two calls on the core.
        std::vector<SystemCall> expected;
        for (const auto& system : c.systems) {
            expected.push_back({system, "addComponent"});
        }
        for (const auto& system : c.systems) {
            expected.push_back({system, "removeComponent"});
        }
        EXPECT_EQ(log.calls, expected) << static_cast<int>(c.type);
    }
    log.clear();
    // A null component is ignored and reaches no system.
    game.core().addComponent(nullptr);
    EXPECT_TRUE(log.calls.empty());
}

TEST(CoreTest, RunInitialisesInOrderEndsAfterTheFrameInWhichTheWindowClosesAndShutsDownInReverse)
{
    HeadlessCore game;
    SystemCallLog& log = *testsupport::recordSystemCalls(game.core());
    // The close message is queued before the run starts, so the first frame already finds it and
    // the loop ends by itself.
    game.inject({platform::MessageKind::Close});

    game.core().run();

    EXPECT_FALSE(game.core().running);
    EXPECT_FALSE(game.core().started);
    const auto count = static_cast<std::size_t>(testsupport::SlotCount);
    // More than twice the slot count means that the first and last slices taken below cannot
    // overlap and that frame calls lie between them.
    ASSERT_GT(log.calls.size(), 2 * count);
    std::vector<SystemCall> initialized(log.calls.begin(), log.calls.begin() + count);
    std::vector<SystemCall> shutDown(log.calls.end() - count, log.calls.end());
    std::vector<SystemCall> expectedInitialized;
    std::vector<SystemCall> expectedShutDown;
    for (int slot = 0; slot < testsupport::SlotCount; ++slot) {
        expectedInitialized.push_back({testsupport::slotName(slot), "initialize"});
        // Inserting at the front builds the shutdown list in reverse slot order.
        expectedShutDown.insert(expectedShutDown.begin(), {testsupport::slotName(slot), "shutdown"});
    }
    EXPECT_EQ(initialized, expectedInitialized);
    EXPECT_EQ(shutDown, expectedShutDown);
    // One frame only, finished after the close: the message pump of its first sub-step saw the close, and the
    // graphics update still ran at its end.
    EXPECT_EQ(log.updatesOf("interface").size(), 1u);
    EXPECT_EQ(log.updatesOf("graphics").size(), 1u);
    // The last count entries are the shutdowns, so this index is the final call of the frame.
    EXPECT_EQ(log.calls[log.calls.size() - count - 1].system, "graphics");
    EXPECT_GE(log.updatesOf("graphics")[0], FrameTime) << "the limiter made the frame 1/60 s long";
}

TEST(CoreTest, SetsAndClearsTheProgramWideInstances)
{
    {
        // The inner scope destroys the core before the second half checks that the instances are
        // null again.
        HeadlessCore game;
        EXPECT_EQ(DEVizedu2::Core::instance, &game.core());
        EXPECT_EQ(DEVizedu2::GameStateManager::instance, &game.core().gameStateManager);
        EXPECT_EQ(DEVizedu2::ObjectFactory::instance, &game.core().objectFactory);
        EXPECT_EQ(&platform::active(), &game.bundle());
    }
    EXPECT_EQ(DEVizedu2::Core::instance, nullptr);
    EXPECT_EQ(DEVizedu2::GameStateManager::instance, nullptr);
    EXPECT_EQ(DEVizedu2::ObjectFactory::instance, nullptr);
    EXPECT_FALSE(platform::installed());
}

// Each system class is found by its type id on the running core; a slot holding another class gives null,
// and without a running core there is nothing to find.
TEST(CoreTest, ReachesEachSystemByItsClassOnTheRunningCore)
{
    using DEVizedu2::Core;
    // Must come before the headless core is created, while no core instance is set.
    EXPECT_EQ(Core::system<DEVizedu2::PhysicsSystem>(), nullptr);

    HeadlessCore game;
    const auto slot = [&](DEVizedu2::SystemType type) { return game.core().getSystem(type); };
    EXPECT_EQ(Core::system<DEVizedu2::UserInterfaceSystem>(), slot(DEVizedu2::SystemType::Interface));
    EXPECT_EQ(Core::system<DEVizedu2::InputSystem>(), slot(DEVizedu2::SystemType::Input));
    EXPECT_EQ(Core::system<DEVizedu2::GraphicsSystem>(), slot(DEVizedu2::SystemType::Graphics));
    EXPECT_EQ(Core::system<DEVizedu2::PhysicsSystem>(), slot(DEVizedu2::SystemType::Physics));
    EXPECT_EQ(Core::system<DEVizedu2::SoundSystem>(), slot(DEVizedu2::SystemType::Sound));
    EXPECT_EQ(Core::system<DEVizedu2::EventSystem>(), slot(DEVizedu2::SystemType::EventDispatcher));
    EXPECT_EQ(Core::system<DEVizedu2::BehaviorSystem>(), slot(DEVizedu2::SystemType::Behavior));
    EXPECT_EQ(Core::system<DEVizedu2::ActionSystem>(), slot(DEVizedu2::SystemType::Action));
    EXPECT_EQ(Core::system<DEVizedu2::LevelSystem>(), slot(DEVizedu2::SystemType::Level));
    // The comparisons above would also hold if both sides were null; this shows that a lookup
    // returns a real system.
    EXPECT_NE(Core::system<DEVizedu2::LevelSystem>(), nullptr);

    // A reference to the table entry itself, so the assignments below change what the core looks
    // up.
    auto& physicsSlot = game.core().systemsById[static_cast<std::size_t>(DEVizedu2::SystemType::Physics)];
    DEVizedu2::ISystem* physics = physicsSlot;
    physicsSlot = slot(DEVizedu2::SystemType::Level);
    EXPECT_EQ(Core::system<DEVizedu2::PhysicsSystem>(), nullptr);
    // Puts the real pointer back so that the core is torn down with its table as it was.
    physicsSlot = physics;
}

} // namespace
