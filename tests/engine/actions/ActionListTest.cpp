/*
 * Checks how a list walks its numbered lanes: which actions start, run, hold others back, repeat
 * and get deleted in a given update. The lane rules are written as data, where a script builds a
 * list and a single loop updates it by a fixed step and compares the trace of each update with an
 * expected string. The remaining tests cover counting, pausing, clearing during a walk and
 * destruction. The list owns the actions added to it, and reading the trace with take() empties
 * it, so each check sees just what happened since the last one.
 */
#include "engine/actions/ActionList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/TracedActions.h"

using DEVizedu2::ActionList;
using testsupport::ActionTrace;
using testsupport::TracedInstant;
using testsupport::TracedInterval;

namespace {

// A quarter is exact in binary floating point, so durations such as 0.5 and 1.0 are reached
// exactly after 2 and 4 updates, and the expected update of each finish is certain.
constexpr float Dt = 0.25f;
constexpr bool Blocking = true;
constexpr bool NonBlocking = false;
constexpr bool Looping = true;

// One row of the table. The length of expected also sets how many updates are run, so an update
// that should trace nothing still needs an empty string.
struct LaneScript {
    const char* name;
    std::function<void(ActionList& list, ActionTrace& trace)> build;
    // What each update traced, one string per update.
    std::vector<std::string> expected;
    // Compared with both the finished flag and isEmpty(), so it is true just when the last
    // expected update leaves no action behind.
    bool finishedAtEnd;
    // Runs after each update, with the update's number from 1.
    std::function<void(int update, ActionList& list, ActionTrace& trace)> afterUpdate = nullptr;
};

// Each update of the list is traced separately: "+A" A started, "-A" A stopped on finishing, "!A" A executed.
const std::vector<LaneScript>& laneScripts()
{
    // The table is built once, but the actions are created when build is called, so each run gets
    // new ones that its list can own and delete.
    static const std::vector<LaneScript> scripts{
        {"a blocking action holds the lane until the update after it finished",
         [](ActionList& list, ActionTrace& trace) {
             // A reaches 0.5 in update 2 and is stopped there, but the lane stays held for the
             // rest of that walk. B therefore starts in update 3, where its 0.25 runs out at once.
             list.addAction(new TracedInterval("A", trace, 0.5f, Blocking), 0);
             list.addAction(new TracedInterval("B", trace, 0.25f, NonBlocking), 0);
         },
         {"+A", "-A", "+B -B"},
         true},
        {"actions up to the first blocking one run side by side and the rest wait for it alone",
         [](ActionList& list, ActionTrace& trace) {
             list.addAction(new TracedInterval("A", trace, 1.0f, NonBlocking), 0);
             list.addAction(new TracedInterval("B", trace, 1.0f, NonBlocking), 0);
             // C blocks, so D waits while A and B run on beside it. C ends in update 2 and D
             // starts in update 3. In update 4, A and B reach 1.0 and D reaches 0.5, so the three
             // stop together in lane order.
             list.addAction(new TracedInterval("C", trace, 0.5f, Blocking), 0);
             list.addAction(new TracedInterval("D", trace, 0.5f, NonBlocking), 0);
         },
         {"+A +B +C", "-C", "+D", "-A -B -D"},
         true},
        {"a chain of blocking actions advances one action per update",
         [](ActionList& list, ActionTrace& trace) {
             list.addAction(new TracedInterval("A", trace, 0.25f, Blocking), 0);
             list.addAction(new TracedInterval("B", trace, 0.25f, Blocking), 0);
             list.addAction(new TracedInterval("C", trace, 0.25f, Blocking), 0);
         },
         {"+A -A", "+B -B", "+C -C"},
         true},
        {"a looping wait restarts each time it ends and the list never finishes",
         [](ActionList& list, ActionTrace& trace) {
             // One round takes two updates, a start and a stop. The restart waits for the next
             // update because the ended wait still blocks in the walk that ended it.
             list.addAction(new TracedInterval("W", trace, 0.5f, Blocking, Looping), 0);
         },
         {"+W", "-W", "+W", "-W", "+W"},
         false},
        {"a looping instant moved past another is reached again in the same walk",
         [](ActionList& list, ActionTrace& trace) {
             // After running, A is moved behind B. The walk goes on to B, which is removed, and
             // then meets A again, giving !A !B !A. From update 2 on, A is alone in the lane and
             // runs once per walk.
             list.addAction(new TracedInstant("A", trace, NonBlocking, Looping), 0);
             list.addAction(new TracedInstant("B", trace, NonBlocking), 0);
         },
         {"!A !B !A", "!A", "!A"},
         false},
        {"two looping instants each run twice per walk instead of swapping ends forever",
         [](ActionList& list, ActionTrace& trace) {
             // Both are moved to the end after running, so a walk that simply went on to the next
             // action would never reach an end. The expected trace pins the limit at two runs of
             // each.
             list.addAction(new TracedInstant("A", trace, NonBlocking, Looping), 0);
             list.addAction(new TracedInstant("B", trace, NonBlocking, Looping), 0);
         },
         {"!A !B !A !B", "!A !B !A !B"},
         false},
        {"looping blocking actions take turns",
         [](ActionList& list, ActionTrace& trace) {
             // A finishes within one update and is moved behind B, but it still blocks that walk,
             // so B gets its turn in the next update.
             list.addAction(new TracedInterval("A", trace, 0.25f, Blocking, Looping), 0);
             list.addAction(new TracedInterval("B", trace, 0.25f, Blocking, Looping), 0);
         },
         {"+A -A", "+B -B", "+A -A", "+B -B"},
         false},
        {"lanes run side by side in increasing lane number",
         [](ActionList& list, ActionTrace& trace) {
             // Lane 3 is filled first and still runs second: the order comes from the lane number,
             // not from the order of adding.
             list.addAction(new TracedInterval("A", trace, 0.5f, Blocking), 3);
             list.addAction(new TracedInterval("B", trace, 0.5f, Blocking), 0);
         },
         {"+B +A", "-B -A"},
         true},
        {"a script in lane 3 alone runs as it does in lane 0",
         [](ActionList& list, ActionTrace& trace) {
             list.addAction(new TracedInterval("A", trace, 0.5f, Blocking), 3);
             list.addAction(new TracedInterval("B", trace, 0.25f, NonBlocking), 3);
         },
         {"+A", "-A", "+B -B"},
         true},
        {"a nested list holds its lane until its own last action is gone",
         [](ActionList& list, ActionTrace& trace) {
             // The nested list is itself a blocking action in lane 0. A and B use up one update
             // each, the inner list runs empty in update 2, and C follows in update 3.
             auto* inner = new ActionList;
             inner->addAction(new TracedInterval("A", trace, 0.25f, Blocking), 0);
             inner->addAction(new TracedInterval("B", trace, 0.25f, Blocking), 0);
             list.addAction(inner, 0);
             list.addAction(new TracedInterval("C", trace, 0.25f, NonBlocking), 0);
         },
         {"+A -A", "+B -B", "+C -C"},
         true},
        {"an empty nested list finishes at its first update, holding its lane for that one",
         [](ActionList& list, ActionTrace& trace) {
             // A list blocks by default, so even an empty one costs its lane an update: C starts
             // in update 2, not in update 1.
             list.addAction(new ActionList, 0);
             list.addAction(new TracedInterval("C", trace, 0.25f, NonBlocking), 0);
         },
         {"", "+C -C"},
         true},
        {"a paused action is not run but still holds its lane",
         [](ActionList& list, ActionTrace& trace) {
             auto* paused = new TracedInterval("A", trace, 0.25f, Blocking);
             paused->paused = true;
             list.addAction(paused, 0);
             list.addAction(new TracedInterval("B", trace, 0.25f, NonBlocking), 0);
         },
         {"", "", "+A -A", "+B -B"},
         true,
         [](int update, ActionList& list, ActionTrace&) {
             // The pause is lifted after update 2. A was never started while paused, so update 3
             // traces both its start and its stop, and B follows in update 4.
             if (update == 2) {
                 list.lanes.at(0)->actions.front()->paused = false;
             }
         }},
        {"an action put in front of a running blocking one starts at the next update and holds it",
         [](ActionList& list, ActionTrace& trace) {
             list.addAction(new TracedInterval("A", trace, 1.0f, Blocking), 1);
         },
         {"+A", "+F", "-F", "", "", "-A"},
         true,
         [](int update, ActionList& list, ActionTrace& trace) {
             // A stands at 0.25 when F is put before it and gains no time while F blocks in
             // updates 2 and 3. It goes on from 0.25 in update 4 and reaches 1.0 in update 6, with
             // no second start traced.
             if (update == 1) {
                 list.addActionFront(new TracedInterval("F", trace, 0.5f, Blocking), 1);
             }
         }},
    };
    return scripts;
}

TEST(ActionListTest, LaneScriptsStartAndFinishTheirActionsUpdateByUpdate)
{
    for (const LaneScript& script : laneScripts()) {
        // Declared before the list so that it is destroyed after it: actions still in the list
        // when the scope ends may refer to the trace.
        ActionTrace trace;
        ActionList list;
        script.build(list, trace);
        std::vector<std::string> traced;
        for (std::size_t update = 1; update <= script.expected.size(); ++update) {
            list.update(Dt);
            traced.push_back(trace.take());
            if (script.afterUpdate) {
                script.afterUpdate(static_cast<int>(update), list, trace);
            }
        }
        EXPECT_EQ(traced, script.expected) << script.name;
        EXPECT_EQ(list.finished, script.finishedAtEnd) << script.name;
        EXPECT_EQ(list.isEmpty(), script.finishedAtEnd) << script.name;
    }
}

TEST(ActionListTest, CountsActionsAcrossLanesAndCreatesLanesOnDemand)
{
    ActionTrace trace;
    ActionList list;
    EXPECT_TRUE(list.blocking);
    EXPECT_FALSE(list.looping || list.started || list.finished || list.paused);
    EXPECT_TRUE(list.isEmpty());

    // Lanes 2 and 0 come into being through these calls. A and C share lane 2, so three actions
    // make two lanes, and lane 0 comes first in the map although it was created second.
    list.addAction(new TracedInterval("A", trace, 1.0f, Blocking), 2);
    list.addAction(new TracedInterval("B", trace, 1.0f, Blocking), 0);
    list.addAction(new TracedInterval("C", trace, 1.0f, Blocking), 2);
    EXPECT_EQ(list.actionCount, 3);
    EXPECT_FALSE(list.isEmpty());
    ASSERT_EQ(list.lanes.size(), 2u);
    EXPECT_EQ(list.lanes.begin()->first, 0);
    EXPECT_EQ(list.getLane(2)->number, 2);
    EXPECT_EQ(list.getLane(2)->actions.size(), 2u);

    list.clearLane(2);
    EXPECT_EQ(list.actionCount, 1);
    EXPECT_TRUE(list.lanes.contains(2)); // the lane record stays
    list.clearLane(7);                   // no such lane
    EXPECT_FALSE(list.lanes.contains(7));
    EXPECT_EQ(list.actionCount, 1);

    list.clear();
    EXPECT_EQ(list.actionCount, 0);
    EXPECT_TRUE(list.lanes.empty());
    EXPECT_TRUE(list.isEmpty());
}

TEST(ActionListTest, FinishedStaysSetOnceTheListRanEmpty)
{
    ActionTrace trace;
    ActionList list;
    // Updating a list that holds nothing already marks it finished. Adding an action does not
    // reset the flag, but the list is still walked, so finished alone does not tell that a list is
    // empty.
    list.update(Dt);
    EXPECT_TRUE(list.finished);
    list.addAction(new TracedInterval("A", trace, 1.0f, Blocking), 0);
    list.update(Dt);
    EXPECT_TRUE(list.finished);
    EXPECT_EQ(trace.take(), "+A");
}

TEST(ActionListTest, APausedListIsNotWalked)
{
    ActionTrace trace;
    ActionList list;
    list.addAction(new TracedInstant("A", trace), 0);
    list.paused = true;
    // A paused list must not be marked finished either, or an owner that drops finished lists
    // would lose the waiting action.
    list.update(Dt);
    EXPECT_EQ(trace.take(), "");
    EXPECT_FALSE(list.finished);
    list.paused = false;
    list.update(Dt);
    EXPECT_EQ(trace.take(), "!A");
    EXPECT_TRUE(list.finished);
}

TEST(ActionListTest, AnActionThatClearsItsOwnLaneDuringTheWalkLeavesTheOtherLanesRunning)
{
    ActionTrace trace;
    ActionList list;
    auto* clearing = new TracedInstant("X", trace);
    clearing->traceDeletion = true;
    // The effect runs from inside X while its lane is being walked. Deleting X at once would
    // destroy the action whose effect is still executing, so the deletions come last in the trace,
    // after lane 1 has run. Y is deleted without ever having started.
    clearing->effect = [&list] { list.clearLane(0); };
    auto* behind = new TracedInterval("Y", trace, 1.0f, NonBlocking);
    behind->traceDeletion = true;
    list.addAction(clearing, 0);
    list.addAction(behind, 0);
    list.addAction(new TracedInterval("Z", trace, 0.25f, NonBlocking), 1);

    list.update(Dt);

    // The cleared actions are deleted once the walk is over, never under it.
    EXPECT_EQ(trace.take(), "!X +Z -Z ~X ~Y");
    EXPECT_EQ(list.actionCount, 0);
    EXPECT_TRUE(list.finished);
    ASSERT_TRUE(list.lanes.contains(0));
    EXPECT_TRUE(list.lanes.at(0)->actions.empty());
}

TEST(ActionListTest, ClearingTheWholeListDuringTheWalkKeepsWhatIsAddedAfterwards)
{
    ActionTrace trace;
    ActionList list;
    auto* clearing = new TracedInstant("X", trace);
    // The clear covers what was in the list up to then: Y in lane 1 never starts. N is added after
    // it and survives, and since it lands in lane 0 during the walk it starts in the same update.
    clearing->effect = [&list, &trace] {
        list.clear();
        list.addAction(new TracedInterval("N", trace, 1.0f, NonBlocking), 0);
    };
    list.addAction(clearing, 0);
    list.addAction(new TracedInterval("Y", trace, 1.0f, NonBlocking), 1);

    list.update(Dt);
    EXPECT_EQ(trace.take(), "!X +N");
    EXPECT_EQ(list.actionCount, 1);
    ASSERT_EQ(list.lanes.size(), 1u); // the emptied lane 1 is gone
    EXPECT_EQ(list.lanes.begin()->first, 0);

    list.update(Dt);
    EXPECT_EQ(trace.take(), "");
    EXPECT_EQ(list.actionCount, 1);
}

TEST(ActionListTest, DeletingTheListDeletesEveryActionWithoutStoppingIt)
{
    ActionTrace trace;
    {
        // The inner scope ends the list's life before the trace is read. B has executed and
        // finished in the update, so it is deleted there. A is still running when the list goes,
        // and the missing -A shows that destruction does not call stop.
        ActionList list;
        auto* running = new TracedInterval("A", trace, 1.0f, Blocking);
        running->traceDeletion = true;
        auto* waiting = new TracedInstant("B", trace);
        waiting->traceDeletion = true;
        list.addAction(running, 0);
        list.addAction(waiting, 4);
        list.update(Dt);
        EXPECT_EQ(trace.take(), "+A !B ~B");
    }
    EXPECT_EQ(trace.take(), "~A");
}

} // namespace
