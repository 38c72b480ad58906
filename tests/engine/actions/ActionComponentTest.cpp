/*
 * Tests the component that hands actions to a list of its own. Actions go in through the
 * component, and the results are read from its public list and from a trace in which +F means F
 * started and ~A means A was deleted. The component deletes the actions it was given, so the tests
 * create them with new and never free them.
 */
#include "engine/actions/ActionComponent.h"

#include <gtest/gtest.h>

#include "tests/support/TracedActions.h"

using DEVizedu2::ActionComponent;
using testsupport::ActionTrace;
using testsupport::TracedInterval;

namespace {

constexpr float Dt = 0.25f;

TEST(ActionComponentTest, IsAnActionComponentWithAnEmptyListThatIsNeverCopied)
{
    ActionComponent component;
    EXPECT_EQ(component.type, static_cast<int>(DEVizedu2::ComponentType::Action));
    EXPECT_EQ(component.owner, nullptr);
    ASSERT_NE(component.actions, nullptr);
    EXPECT_TRUE(component.actions->isEmpty());
    ActionTrace trace;
    component.addAction(new TracedInterval("A", trace, 1.0f, true), 0);
    EXPECT_EQ(component.clone(), nullptr);
}

TEST(ActionComponentTest, PutsAnActionInFrontOfLaneOne)
{
    ActionTrace trace;
    ActionComponent component;
    // F goes in after A yet blocks ahead of it in the same lane, so the update traces +F and A
    // does not start.
    component.addAction(new TracedInterval("A", trace, 1.0f, true), ActionComponent::FrontLane);
    auto* front = new TracedInterval("F", trace, 0.5f, true);
    component.addActionFront(front);
    EXPECT_EQ(component.actions->actionCount, 2);
    EXPECT_EQ(component.actions->getLane(1)->actions.front().get(), front);
    component.actions->update(Dt);
    EXPECT_EQ(trace.take(), "+F");
}

TEST(ActionComponentTest, ClearDeletesEveryActionAndLane)
{
    ActionTrace trace;
    ActionComponent component;
    auto* first = new TracedInterval("A", trace, 1.0f, true);
    first->traceDeletion = true;
    auto* second = new TracedInterval("B", trace, 1.0f, true);
    second->traceDeletion = true;
    component.addAction(first, 0);
    component.addAction(second, 2);
    // Neither action has been updated, so the trace holds deletions alone, in lane order 0 then 2.
    component.clear();
    EXPECT_EQ(trace.take(), "~A ~B");
    EXPECT_TRUE(component.actions->lanes.empty());
    EXPECT_EQ(component.actions->actionCount, 0);
}

} // namespace
