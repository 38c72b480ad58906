/*
 * Checks the actions that move, scale, rotate and place an object, by stepping an ActionRunner and
 * reading the transform after the updates. Tweens take their start value when the list starts
 * them, interpolate while their summed time is below the duration, and land exactly on the end
 * value. For that reason end values are compared with EXPECT_EQ and values on the way with a
 * tolerance. The last test uses several lanes to run actions that have nothing to act on.
 */
#include "engine/actions/TransformActions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"
#include "tests/support/ActionRunner.h"

namespace {

using namespace DEVizedu2;
using testsupport::ActionRunner;
using testsupport::SixtiethOfASecond;

TEST(TransformActionsTest, MoveToReachesItsTargetThroughStopAtTheUpdateThatReachesItsDuration)
{
    ActionRunner run;
    TransformComponent transform;
    transform.position = {10.0f, 20.0f};
    auto* move = run.add(new MoveTo(&transform, 0.5f, 70.0f, -40.0f, true));

    int updates = 0;
    // The limit of 100 updates ends the loop if the move never finishes; the comparison of the
    // counts then fails instead of the test hanging.
    while (!run.list.isEmpty() && updates < 100) {
        run.update(SixtiethOfASecond);
        ++updates;
        // The action is read only while the list still holds it. As long as it does, its progress
        // has to be below 1 and x short of the target.
        if (!run.list.isEmpty()) {
            ASSERT_LT(move->elapsed / move->duration, 1.0f);
            EXPECT_LT(transform.position.x, 70.0f) << "update " << updates;
        }
    }
    // The first update at which the summed steps reach the duration, as the list sums them.
    int expectedUpdates = 0;
    // Repeats the sum in float instead of expecting 0.5 x 60 = 30, because 1/60 is not exact in
    // binary and the rounding of the sum decides whether one more update is needed.
    for (float elapsed = 0.0f; elapsed / 0.5f < 1.0f; elapsed += SixtiethOfASecond) {
        ++expectedUpdates;
    }
    EXPECT_EQ(updates, expectedUpdates);
    EXPECT_EQ(transform.position.x, 70.0f);
    EXPECT_EQ(transform.position.y, -40.0f);
}

TEST(TransformActionsTest, TweensRunFromTheValueAtTheirStartToTheirEnd)
{
    struct Case {
        std::string name;
        std::function<IntervalAction*(TransformComponent*)> make; // over 1 s
        std::function<std::vector<float>(const TransformComponent&)> read;
        // A quarter of the way, for example MoveTo from (1, 2) to (9, -6): 1 + 8 x 0.25 = 3 and 2
        // - 8 x 0.25 = 0. MoveBy covers the same way with the offset (8, -8), so both rows expect
        // the same numbers.
        std::vector<float> quarter; // from position (1, 2), scale (3, 4), rotation 0.5
        std::vector<float> end;
    };
    const auto position = [](const TransformComponent& t) { return std::vector<float>{t.position.x, t.position.y}; };
    const auto scale = [](const TransformComponent& t) { return std::vector<float>{t.scale.x, t.scale.y}; };
    const auto rotation = [](const TransformComponent& t) { return std::vector<float>{t.rotation}; };
    const std::vector<Case> cases{
        {"MoveTo", [](auto* t) { return new MoveTo(t, 1.0f, 9.0f, -6.0f, true); }, position, {3, 0}, {9, -6}},
        {"MoveBy", [](auto* t) { return new MoveBy(t, 1.0f, 8.0f, -8.0f, true); }, position, {3, 0}, {9, -6}},
        {"ScaleTo", [](auto* t) { return new ScaleTo(t, 1.0f, 7.0f, 0.0f, true); }, scale, {4, 3}, {7, 0}},
        {"ScaleBy", [](auto* t) { return new ScaleBy(t, 1.0f, 4.0f, -4.0f, true); }, scale, {4, 3}, {7, 0}},
        {"RotateTo", [](auto* t) { return new RotateTo(t, 1.0f, 2.5f, true); }, rotation, {1.0f}, {2.5f}},
        {"RotateBy", [](auto* t) { return new RotateBy(t, 1.0f, -1.0f, true); }, rotation, {0.25f}, {-0.5f}},
    };
    for (const Case& c : cases) {
        ActionRunner run;
        TransformComponent transform;
        run.add(c.make(&transform));
        // What the target holds when the tween starts counts, not what it held when the tween was made.
        transform.position = {1.0f, 2.0f};
        transform.scale = {3.0f, 4.0f};
        transform.rotation = 0.5f;

        run.update(0.25f);
        const std::vector<float> quarter = c.read(transform);
        // 0.25 and 0.75 add up to exactly 1 in float, so this update reaches the duration and the
        // end value is written.
        run.update(0.75f);
        const std::vector<float> end = c.read(transform);
        ASSERT_EQ(quarter.size(), c.quarter.size()) << c.name;
        for (std::size_t i = 0; i < quarter.size(); ++i) {
            EXPECT_FLOAT_EQ(quarter[i], c.quarter[i]) << c.name << " [" << i << "] at 0.25";
            EXPECT_EQ(end[i], c.end[i]) << c.name << " [" << i << "] at the end";
        }
        EXPECT_TRUE(run.list.isEmpty()) << c.name;
    }
}

TEST(TransformActionsTest, ALoopingMoveByRunsAgainFromWhereItsLastPassEnded)
{
    ActionRunner run;
    TransformComponent transform;
    run.add(new MoveBy(&transform, 0.5f, 10.0f, 0.0f, true, true));
    run.update(0.5f);
    EXPECT_EQ(transform.position.x, 10.0f);
    // The second pass starts from the 10 the first one reached, so half of its offset gives 10 + 5
    // = 15 and its end gives 20. Starting again from 0 would show 5 here.
    run.update(0.25f);
    EXPECT_FLOAT_EQ(transform.position.x, 15.0f);
    run.update(0.25f);
    EXPECT_EQ(transform.position.x, 20.0f);
}

TEST(TransformActionsTest, GhostRiseSwaysThreeAndAHalfTimesAndEndsItsRiseAboveItsStart)
{
    ActionRunner run;
    TransformComponent transform;
    transform.position = {100.0f, -30.0f};
    // A rise of 600 over 4 s with a sway of 64 to each side: x has to stay between about 36 and
    // 164, and y has to go from -30 to 570.
    run.add(new GhostRise(&transform, 4.0f, 64.0f, 600.0f, false));

    int sideChanges = 0;
    float lastSide = 0.0f;
    float leftmost = 100.0f;
    float rightmost = 100.0f;
    float lastY = -30.0f;
    while (!run.list.isEmpty()) {
        run.update(SixtiethOfASecond);
        const float side = transform.position.x - 100.0f;
        // The end lies on the start x within rounding, on neither side.
        if (std::abs(side) > 0.01f) {
            // The product is negative only when x is now on the other side than last time.
            // lastSide begins at 0, so the first swing away from the start is not counted as a
            // change.
            if (side * lastSide < 0.0f) {
                ++sideChanges;
            }
            lastSide = side;
        }
        leftmost = std::min(leftmost, transform.position.x);
        rightmost = std::max(rightmost, transform.position.x);
        EXPECT_GT(transform.position.y, lastY);
        lastY = transform.position.y;
    }
    // Three and a half full swings are seven half swings, and between seven of them the side
    // changes six times.
    EXPECT_EQ(sideChanges, 6); // seven half swings
    // The updates sample the curve and may miss the exact peak, hence the wide tolerance of 0.1.
    EXPECT_NEAR(rightmost, 164.0f, 0.1f);
    EXPECT_NEAR(leftmost, 36.0f, 0.1f);
    EXPECT_NEAR(transform.position.x, 100.0f, 1e-3f);
    EXPECT_EQ(transform.position.y, 570.0f);
}

TEST(TransformActionsTest, SetPositionPlacesTheObjectInTheUpdateItsListStartsIt)
{
    ActionRunner run;
    GameObject object;
    object.addComponent(new TransformComponent);
    run.add(new SetPosition(&object, -5.0f, 12.5f, false));
    // A step of 0 places the object: the position is written when the list starts the action,
    // without any time passing.
    run.update(0.0f);
    EXPECT_EQ(object.getComponent<TransformComponent>()->position.x, -5.0f);
    EXPECT_EQ(object.getComponent<TransformComponent>()->position.y, 12.5f);
    EXPECT_TRUE(run.list.isEmpty());
}

TEST(TransformActionsTest, ActionsOnAnObjectWithoutTransformRunTheirTimeAndTouchNothing)
{
    ActionRunner run;
    GameObject object;
    // Each action has its own lane, so this blocking move does not keep the others from starting
    // and all of them are over after 0.5 / 0.25 = 2 updates.
    run.add(new MoveTo(&object, 0.5f, 1.0f, 1.0f, true));
    run.add(new ScaleTo(&object, 0.5f, 1.0f, 1.0f, false), 1);
    // The cast picks the overload that takes an object; a bare nullptr would fit the one that
    // takes a transform just as well.
    run.add(new GhostRise(static_cast<GameObject*>(nullptr), 0.5f, 1.0f, 1.0f, false), 2);
    run.add(new SetPosition(&object, 1.0f, 1.0f, false), 3);
    EXPECT_EQ(run.runToEnd(0.25f), 2);
}

} // namespace
