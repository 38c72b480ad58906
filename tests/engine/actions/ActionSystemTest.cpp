/*
 * Exercises the system that updates action components and free-standing action lists. A temporary
 * list belongs to the system, which deletes it once it is empty, while a persistent list stays
 * with its creator and must be removed before it dies. The tests share a fixture with a headless
 * core and use that core's own action system, mostly updating it directly and once through a full
 * core step. As the fixture outlives the locals of a test, tests with a stack-allocated list or
 * component detach it or shut the system down before they return.
 */
#include "engine/actions/ActionSystem.h"

#include <gtest/gtest.h>

#include "engine/actions/ActionComponent.h"
#include "engine/actions/ActionList.h"
#include "engine/objects/GameObject.h"
#include "tests/support/HeadlessCore.h"
#include "tests/support/TracedActions.h"

using DEVizedu2::ActionComponent;
using DEVizedu2::ActionList;
using DEVizedu2::ActionSystem;
using DEVizedu2::GameObject;
using testsupport::ActionTrace;
using testsupport::TracedInstant;
using testsupport::TracedInterval;

namespace {

constexpr float Dt = 0.25f;
constexpr bool Temporary = true;
constexpr bool Persistent = false;

// The core's own action system; a system needs the platform its core installs.
class ActionSystemTest : public ::testing::Test {
protected:
    testsupport::HeadlessCore game;
    // Refers into the core above, so game must stay declared first. The cast is unchecked and
    // relies on the system registered under this type being an ActionSystem.
    ActionSystem& system = *static_cast<ActionSystem*>(game.core().getSystem(DEVizedu2::SystemType::Action));
};

TEST_F(ActionSystemTest, RunsComponentsThenTemporaryListsThenPersistentListsEachInInsertionOrder)
{
    ActionTrace trace;
    EXPECT_EQ(system.type, static_cast<int>(DEVizedu2::SystemType::Action));
    EXPECT_EQ(system.handledTypes, (std::set<int>{static_cast<int>(DEVizedu2::ComponentType::Action)}));

    // Added before the temporary list but expected to run last, which shows that the groups have a
    // fixed order and insertion order counts only within a group. All the actions loop, so they
    // are still there for the second update.
    ActionList persistent;
    persistent.addAction(new TracedInstant("P", trace, false, true), 0);
    system.addList(&persistent, Persistent);
    auto* temporary = new ActionList;
    temporary->addAction(new TracedInstant("T", trace, false, true), 0);
    system.addList(temporary, Temporary);
    ActionComponent first;
    first.addAction(new TracedInstant("C1", trace, false, true), 0);
    ActionComponent second;
    second.addAction(new TracedInstant("C2", trace, false, true), 0);
    system.addComponent(&first);
    system.addComponent(&second);

    system.update(Dt);
    EXPECT_EQ(trace.take(), "!C1 !C2 !T !P");

    system.removeComponent(&first);
    system.removeList(&persistent);
    system.update(Dt);
    EXPECT_EQ(trace.take(), "!C2 !T");
    EXPECT_EQ(system.components.size(), 1u);
    EXPECT_TRUE(system.persistentLists.empty());
    // Deletes the temporary list while the trace its action was given still exists.
    system.shutdown();
}

TEST_F(ActionSystemTest, DeletesATemporaryListAfterTheUpdateThatEmptiesItAndKeepsAnEmptyPersistentOne)
{
    ActionTrace trace;
    auto* temporary = new ActionList;
    // With a duration of 0.5, the tween starts in the first update and ends in the second. There
    // the list runs empty and is deleted before the persistent lists run, hence ~T ahead of -P.
    auto* tween = new TracedInterval("T", trace, 0.5f, true);
    tween->traceDeletion = true;
    temporary->addAction(tween, 0);
    system.addList(temporary, Temporary);
    system.addList(new ActionList, Temporary); // added without actions: gone at the first update
    ActionList persistent;
    persistent.addAction(new TracedInterval("P", trace, 0.5f, true), 0);
    system.addList(&persistent, Persistent);

    system.update(Dt);
    EXPECT_EQ(trace.take(), "+T +P");
    ASSERT_EQ(system.temporaryLists.size(), 1u);
    EXPECT_EQ(system.temporaryLists.front().get(), temporary);

    system.update(Dt);
    EXPECT_EQ(trace.take(), "-T ~T -P");
    EXPECT_TRUE(system.temporaryLists.empty());
    ASSERT_EQ(system.persistentLists.size(), 1u);
    EXPECT_TRUE(persistent.isEmpty());
    // The list lives on this test's stack, so the system must drop its pointer before the test
    // returns.
    system.removeList(&persistent);
}

TEST_F(ActionSystemTest, ClearingTheTemporaryListsLeavesTheirTargetsWhereTheLastStepPutThem)
{
    ActionTrace trace;
    float target = 0.0f;
    auto* list = new ActionList;
    auto* tween = new TracedInterval("T", trace, 1.0f, true);
    tween->target = &target;
    list->addAction(tween, 0);
    system.addList(list, Temporary);
    system.update(Dt);
    // A quarter of the one-second tween has passed, which this traced action writes as 2.5.
    EXPECT_FLOAT_EQ(target, 2.5f);

    // Stopping the tween would have traced -T. Code that clears the lists therefore cannot count
    // on its targets reaching their end values.
    system.clearTemporaryLists();
    EXPECT_TRUE(system.temporaryLists.empty());
    EXPECT_FLOAT_EQ(target, 2.5f); // deleted, not stopped
    EXPECT_EQ(trace.take(), "+T");
}

TEST_F(ActionSystemTest, ShutdownDeletesTheTemporaryLists)
{
    ActionTrace trace;
    auto* list = new ActionList;
    auto* tween = new TracedInterval("T", trace, 1.0f, true);
    tween->traceDeletion = true;
    list->addAction(tween, 0);
    system.addList(list, Temporary);
    // The list was never updated, so the tween was deleted without having started and ~T stands
    // alone.
    system.shutdown();
    EXPECT_EQ(trace.take(), "~T");
    EXPECT_TRUE(system.temporaryLists.empty());
}

TEST_F(ActionSystemTest, AZeroStepStopsIntervalActionsButInstantActionsStillExecute)
{
    ActionTrace trace;
    float target = 0.0f;
    auto* list = new ActionList;
    auto* tween = new TracedInterval("T", trace, 1.0f, false);
    tween->target = &target;
    list->addAction(tween, 0);
    // Its own lane keeps it independent of the tween. It executes and is gone in the first update,
    // so the second adds nothing to the trace, while the tween stays started at progress 0.
    list->addAction(new TracedInstant("I", trace), 1);
    system.addList(list, Temporary);
    system.update(0.0f);
    system.update(0.0f);
    EXPECT_EQ(trace.take(), "+T !I");
    EXPECT_EQ(target, 0.0f);
    system.shutdown();
}

TEST_F(ActionSystemTest, ReceivesTheActionComponentsOfLiveObjectsThroughTheCore)
{

    ActionTrace trace;
    auto* object = new GameObject;
    auto* component = new ActionComponent;
    component->addAction(new TracedInstant("A", trace), 0);
    // Adding the component to a live object is enough to register it with the system, and deleting
    // the object takes it out again. No direct call to the system is needed.
    object->addComponent(component);
    EXPECT_EQ(system.components, DEVizedu2::MemberList<ActionComponent>{component});

    game.step(1.0f / 60.0f);
    EXPECT_EQ(trace.take(), "!A");

    delete object;
    EXPECT_TRUE(system.components.empty());
}

TEST_F(ActionSystemTest, AComponentWhoseObjectIsDeletedDuringTheUpdateIsSkippedAndTheOthersStillRun)
{
    ActionTrace trace;

    auto* deleter = new GameObject;
    auto* doomed = new GameObject;
    auto* survivor = new GameObject;
    GameObject* latecomer = nullptr;
    auto* deleterActions = new ActionComponent;
    auto* doomedActions = new ActionComponent;
    auto* survivorActions = new ActionComponent;
    auto* deleting = new TracedInstant("X", trace);
    // Runs while the system is going through its components, so both a removal and an addition hit
    // the collection in mid-walk. The doomed component comes next in order and must be passed over
    // without being touched, and the survivor after it must not be missed.
    deleting->effect = [&] {
        delete doomed;
        // A component that arrives during the update waits for the next one.
        auto* late = new ActionComponent;
        late->addAction(new TracedInstant("L", trace), 0);
        latecomer = new GameObject;
        latecomer->addComponent(late);
    };
    deleterActions->addAction(deleting, 0);
    doomedActions->addAction(new TracedInstant("Y", trace), 0);
    survivorActions->addAction(new TracedInstant("Z", trace), 0);
    deleter->addComponent(deleterActions);
    doomed->addComponent(doomedActions);
    survivor->addComponent(survivorActions);

    system.update(Dt);
    EXPECT_EQ(trace.take(), "!X !Z");
    // The removed component leaves no gap, and the late one stands at the end. X and Z ran once
    // and are finished, so the next update traces just L.
    EXPECT_EQ(system.components, (DEVizedu2::MemberList<ActionComponent>{deleterActions, survivorActions,
                                                                  latecomer->getComponent<ActionComponent>()}));
    system.update(Dt);
    EXPECT_EQ(trace.take(), "!L");

    delete deleter;
    delete survivor;
    delete latecomer;
}

} // namespace
