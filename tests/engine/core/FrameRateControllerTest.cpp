/*
 * Checks how FrameRateController turns the time between two ticks into a frame time: short frames
 * are stretched by waiting, long ones are capped. A manual clock makes this exact. It advances by
 * ReadStep on each read, so a busy wait that keeps reading it comes to an end, and expected values
 * allow for one such step. The core has to be built before the controller, which measures from a
 * reading of that core's clock.
 */
#include "engine/core/FrameRateController.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/HeadlessCore.h"

namespace {

using testsupport::HeadlessCore;
using testsupport::HeadlessCoreOptions;

constexpr double ReadStep = 1e-4; // seconds the manual clock moves on every read
constexpr float FrameTime = DEVizedu2::FrameRateController::DefaultFrameTime;

struct TickCase {
    const char* label;
    double elapsed;       // seconds since the previous tick
    float minimum;        // what the tick may return
    float maximum;
    bool waits;
    friend void PrintTo(const TickCase& c, std::ostream* os) { *os << c.label; }
};

class FrameRateControllerTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(FrameRateControllerTest, BusyWaitsShortFramesToASixtiethAndCapsLongOnesAtATenth)
{
    const TickCase& c = GetParam();
    HeadlessCoreOptions options;
    options.clockSecondsPerRead = ReadStep;
    HeadlessCore game(options);
    DEVizedu2::FrameRateController controller;

    game.clock().advance(c.elapsed);
    const float dt = controller.tick();

    EXPECT_GE(dt, c.minimum);
    EXPECT_LE(dt, c.maximum);
    // The measurement starts at the controller's last reading, so one read step is in it.
    EXPECT_NEAR(controller.measuredDelta, c.elapsed + ReadStep, 1e-6);
    EXPECT_EQ(controller.waited > 0.0f, c.waits);
    // The delta member is not capped: after 0.15 s it holds about 0.1501 while tick() returns 0.1.
    EXPECT_NEAR(controller.delta, controller.measuredDelta + controller.waited, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameRateControllerTest,
    ::testing::Values(TickCase{"noTimeAtAll", 0.0, FrameTime, FrameTime + float(ReadStep), true},
                      TickCase{"aShortFrame", 0.005, FrameTime, FrameTime + float(ReadStep), true},
                      TickCase{"aLongFrame", 0.05, 0.05f, 0.0502f, false},
                      TickCase{"justUnderTheCap", 0.0995, 0.0995f, 0.1f, false},
                      TickCase{"aboveTheCap", 0.15, 0.1f, 0.1f, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(FrameRateControllerLimiterTest, WithTheLimiterOffAShortFrameIsNotStretched)
{
    HeadlessCoreOptions options;
    options.clockSecondsPerRead = ReadStep;
    HeadlessCore game(options);
    DEVizedu2::FrameRateController controller;
    controller.limiterOn = false;

    game.clock().advance(0.005);

    EXPECT_NEAR(controller.tick(), 0.005 + ReadStep, 1e-6);
}

TEST(FrameRateControllerLimiterTest, ConsecutiveTicksMeasureFromTheLastReadingOfTheWait)
{
    HeadlessCoreOptions options;
    options.clockSecondsPerRead = ReadStep;
    HeadlessCore game(options);
    DEVizedu2::FrameRateController controller;
    // No time has passed, so this tick waits for nearly a whole frame. Were the next one measured
    // from the start of that wait, it would come out near 0.037 s instead of 0.0201 s.
    controller.tick();

    game.clock().advance(0.02);
    controller.tick();

    EXPECT_NEAR(controller.measuredDelta, 0.02 + ReadStep, 1e-6);
}

} // namespace
