/*
 * Pins down the life cycle of single actions, driven by hand through start, update and stop
 * without a list. Two small subclasses record what the base classes call: the progress values of
 * an interval action and the executions of an instant one.
 */
#include "engine/actions/Action.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class StepRecorder : public DEVizedu2::IntervalAction {
public:
    explicit StepRecorder(float duration) : IntervalAction(duration, true, false) {}
    void step(float t) override { steps.push_back(t); }
    std::vector<float> steps;
};

class ExecuteCounter : public DEVizedu2::InstantAction {
public:
    void execute() override { ++executions; }
    int executions = 0;
};

TEST(ActionTest, AnIntervalActionStepsBelowOneAndFinishesWithoutSteppingToOne)
{
    StepRecorder action(0.5f);
    EXPECT_FALSE(action.started || action.finished || action.paused || action.looping);
    EXPECT_TRUE(action.blocking);

    action.start();
    action.update(0.25f);
    EXPECT_FALSE(action.finished);
    action.update(0.25f);
    EXPECT_TRUE(action.finished);
    // The second update reaches 0.5 of 0.5 and finishes without a step, so a subclass cannot rely
    // on step ever receiving 1.
    EXPECT_EQ(action.steps, std::vector<float>{0.5f});
    EXPECT_FLOAT_EQ(action.elapsed, 0.5f);

    action.stop();
    EXPECT_FALSE(action.started);
    action.start(); // a restart counts from 0 again
    EXPECT_TRUE(action.started);
    EXPECT_EQ(action.elapsed, 0.0f);
}

TEST(ActionTest, AnIntervalActionOfNoDurationFinishesInItsFirstUpdateEvenWithoutTimePassing)
{
    // With a duration of 0 there is no progress to compute, so the action must finish before any
    // step, even when no time passes.
    for (const float dt : {0.0f, 0.016f}) {
        StepRecorder action(0.0f);
        action.start();
        action.update(dt);
        EXPECT_TRUE(action.finished) << dt;
        EXPECT_TRUE(action.steps.empty()) << dt;
    }
}

TEST(ActionTest, AnIntervalActionStandsStillWhileTheStepIsZero)
{
    StepRecorder action(1.0f);
    action.start();
    action.update(0.0f);
    action.update(0.0f);
    EXPECT_FALSE(action.finished);
    // A zero step still calls step, with the same progress.
    EXPECT_EQ(action.steps, (std::vector<float>{0.0f, 0.0f}));
}

TEST(ActionTest, AnInstantActionExecutesWhenStartedAndFinishesInItsUpdate)
{
    ExecuteCounter action;
    action.start();
    EXPECT_EQ(action.executions, 1);
    EXPECT_FALSE(action.finished);
    // The update merely marks it finished; the work was done in start.
    action.update(0.0f);
    EXPECT_TRUE(action.finished);
    EXPECT_EQ(action.executions, 1);
}

} // namespace
