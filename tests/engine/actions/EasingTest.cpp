/*
 * Tests the easing curves as plain functions and the wrapper actions that apply them to another
 * interval action. A wrapper takes over the flags and duration of its inner action, runs the clock
 * itself and passes the eased progress to the inner action's step. It owns the inner action and
 * deletes it. A probe records those calls, and moves of a transform show the effect on real
 * values.
 */
#include "engine/actions/Easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/TransformActions.h"
#include "engine/objects/TransformComponent.h"
#include "tests/support/ActionRunner.h"

namespace {

using namespace DEVizedu2;
using testsupport::ActionRunner;

// An inner tween that records what the wrapper hands it.
class ProgressProbe : public IntervalAction {
public:
    ProgressProbe(float duration, bool blocking, bool looping) : IntervalAction(duration, blocking, looping) {}
    ~ProgressProbe() override { ++deletions; }

    void update(float dt) override
    {
        ++updates;
        IntervalAction::update(dt);
    }
    void start() override
    {
        IntervalAction::start();
        ++starts;
    }
    void stop() override
    {
        // Clears the flag itself instead of calling the base class, so the probe can be started
        // again after a stop.
        started = false;
        ++stops;
    }
    void step(float t) override { steps.push_back(t); }

    std::vector<float> steps;
    int starts = 0;
    int stops = 0;
    int updates = 0;
    // Shared by all probes because a deleted one can no longer be asked. A test that reads it must
    // reset it first.
    static inline int deletions = 0;
};

TEST(EasingTest, CurvesGiveTheirValues)
{
    struct Case {
        std::string curve;
        std::function<float(float)> f;
        float t;
        double expected;
    };
    // The in curve is t^rate and the out curve is t^(1/rate), as in 0.125^(1/1.5) = 0.25. In-out
    // mirrors its first half, so 0.75 gives 1 - 0.125 = 0.875. The bounce arcs are parabolas
    // around 0.545455, 0.818182 and 0.954545: at 0.5 the distance is 0.045455. Both sides of the
    // first break come to about 1, so the curve does not jump there.
    const std::vector<Case> cases{
        {"in 2", [](float t) { return easeIn(t, 2.0f); }, 0.5f, 0.25},
        {"in 3", [](float t) { return easeIn(t, 3.0f); }, 0.2f, 0.008},
        {"out 2", [](float t) { return easeOut(t, 2.0f); }, 0.25f, 0.5},
        {"out 1.5", [](float t) { return easeOut(t, 1.5f); }, 0.125f, 0.25},
        {"in-out 2, first half", [](float t) { return easeInOut(t, 2.0f); }, 0.25f, 0.125},
        {"in-out 2, middle", [](float t) { return easeInOut(t, 2.0f); }, 0.5f, 0.5},
        {"in-out 2, second half", [](float t) { return easeInOut(t, 2.0f); }, 0.75f, 0.875},
        {"elastic 0.3 at 0", [](float t) { return easeElasticOut(t, 0.3f); }, 0.0f, 0.0},
        {"elastic 0.3 at 1", [](float t) { return easeElasticOut(t, 0.3f); }, 1.0f, 1.0},
        // 2^-5 * sin(0.425 * 2pi / 0.3) + 1, the sine at 5/6 of a turn past 2pi.
        {"elastic 0.3 at 0.5", [](float t) { return easeElasticOut(t, 0.3f); }, 0.5f, 1.015625},
        // The first swing: 2^-1 * sin(0.025 * 2pi / 0.3) + 1.
        {"elastic 0.3 at 0.1", [](float t) { return easeElasticOut(t, 0.3f); }, 0.1f, 1.0 + 0.5 * std::sin(M_PI / 6)},
        {"bounce, first arc", easeBounceOut, 0.2f, 7.5625 * 0.04},
        {"bounce, second arc", easeBounceOut, 0.5f, 7.5625 * 0.045455 * 0.045455 + 0.75},
        {"bounce, third arc", easeBounceOut, 0.8f, 7.5625 * 0.018182 * 0.018182 + 0.9375},
        {"bounce, last arc", easeBounceOut, 0.95f, 7.5625 * 0.004545 * 0.004545 + 0.984375},
        // Just below and at the first break, where the arcs meet.
        {"bounce below the first break", easeBounceOut, 0.363635f, 7.5625 * 0.363635 * 0.363635},
        {"bounce at the first break", easeBounceOut, 0.363636f, 7.5625 * 0.181819 * 0.181819 + 0.75},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.f(c.t), c.expected, 1e-5) << c.curve << " at " << c.t;
    }
}

TEST(EasingTest, AWrapperTakesTheInnerActionsFlagsAndTiming)
{
    for (const bool blocking : {false, true}) {
        for (const bool looping : {false, true}) {
            auto* inner = new ProgressProbe(0.7f, blocking, looping);
            // Set before wrapping, because the wrapper reads the flags when it is built.
            inner->paused = true;
            EaseInOut wrapper(inner, 2.0f);
            EXPECT_EQ(wrapper.blocking, blocking);
            EXPECT_EQ(wrapper.looping, looping);
            EXPECT_TRUE(wrapper.paused);
            EXPECT_FALSE(wrapper.started || wrapper.finished);
            EXPECT_FLOAT_EQ(wrapper.duration, 0.7f);
            EXPECT_EQ(wrapper.elapsed, 0.0f);
        }
    }
}

TEST(EasingTest, TheWrapperDrivesItsInnerActionThroughStepsAndStopAlone)
{
    ProgressProbe::deletions = 0;
    {
        ActionRunner run;
        auto* inner = new ProgressProbe(1.0f, true, false);
        run.add(new EaseIn(inner, 2.0f));

        // The probe sees squared progress: 0.25 gives 0.0625 and 0.5 gives 0.25. These checks must
        // come before the last update, which empties the list and ends the life of inner.
        run.update(0.25f);
        run.update(0.25f);
        EXPECT_EQ(inner->starts, 1);
        EXPECT_EQ(inner->updates, 0); // only the wrapper's own update runs
        EXPECT_EQ(inner->steps, (std::vector<float>{0.0625f, 0.25f}));

        run.update(0.5f);
        EXPECT_TRUE(run.list.isEmpty());
    }
    EXPECT_EQ(ProgressProbe::deletions, 1); // deleted with its wrapper
}

TEST(EasingTest, ALoopingWrapperRestartsItsInnerAction)
{
    ActionRunner run;
    auto* inner = new ProgressProbe(0.5f, true, true);
    run.add(new EaseOut(inner, 2.0f));
    // Six updates of 0.25 make three rounds of 0.5. The next start would come with a seventh
    // update, so starts and stops are equal here.
    run.update(0.25f, 6);
    EXPECT_EQ(inner->stops, 3);
    EXPECT_EQ(inner->starts, 3);
    EXPECT_FALSE(run.list.isEmpty());
}

TEST(EasingTest, BounceOutOfAMoveByHundredIsAtSeventySixAndAHalfHalfWay)
{
    ActionRunner run;
    TransformComponent transform;
    run.add(new EaseBounceOut(new MoveBy(&transform, 1.0f, 100.0f, 0.0f, true)));
    run.update(0.5f);
    // The curve gives 0.015625 + 0.75 = 0.765625 at half time, times the offset of 100.
    EXPECT_NEAR(transform.position.x, 76.5625f, 1e-3f);
    run.runToEnd();
    EXPECT_EQ(transform.position.x, 100.0f);
}

TEST(EasingTest, ElasticOutOvershootsThenEndsExactlyAtTheTarget)
{
    ActionRunner run;
    TransformComponent transform;
    transform.position = {0.0f, 50.0f};
    run.add(new EaseElasticOut(new MoveTo(&transform, 1.0f, 0.0f, 150.0f, true), 0.3f));

    float highest = transform.position.y;
    int updates = 0;
    // The limit keeps a wrapper that never finishes from hanging the test; one second takes about
    // 60 updates.
    while (!run.list.isEmpty() && updates < 1000) {
        run.update(testsupport::SixtiethOfASecond);
        highest = std::max(highest, transform.position.y);
        ++updates;
    }
    // At t = 0.1 the curve already gives 1.25, which puts y at 50 + 125 = 175, well over the bound
    // of 160.
    EXPECT_GT(highest, 150.0f + 10.0f);
    EXPECT_EQ(transform.position.y, 150.0f);
}

TEST(EasingTest, AWrapperAroundNothingEndsAtOnceAndTouchesNothing)
{
    ActionRunner run;
    // With no inner action there are no flags or duration to take over, and start, step and stop
    // have nothing to call. The wrapper must still finish, here in a single update, or it would
    // hold its lane forever.
    run.add(new EaseInOut(nullptr, 2.0f));
    EXPECT_EQ(run.runToEnd(), 1);
}

} // namespace
