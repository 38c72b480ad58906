/*
 * Checks a nanosecond clock that moves by explicit calls or, with auto-advance, by a fixed step
 * per read.
 */
#include "platform/headless/ManualClock.h"

#include <gtest/gtest.h>

namespace platform::headless {
namespace {

TEST(ManualClockTest, AdvancesOnlyWhenTold)
{
    ManualClock clock;
    EXPECT_EQ(clock.counter(), 0u);
    EXPECT_EQ(clock.counter(), 0u);
    clock.advance(0.25);
    clock.advanceTicks(5);
    clock.sleepMs(20);
    EXPECT_EQ(clock.counter(), 250'000'000u + 5u + 20'000'000u);
}

TEST(ManualClockTest, AutoAdvanceEndsABusyWaitAfterAKnownNumberOfReads)
{
    ManualClock clock;
    clock.setAutoAdvance(0.001);
    const std::uint64_t start = clock.counter();
    EXPECT_EQ(start, 0u) << "a read returns the value before it moves the clock";
    const std::uint64_t target = start + clock.frequency() / 100; // 10 ms
    int reads = 0;
    // The reads here return 1 ms, 2 ms and so on: nine lie below 10 ms, the tenth ends the loop
    // and leaves the clock at 11 ms.
    while (clock.counter() < target) {
        ++reads;
    }
    EXPECT_EQ(reads, 9);
    EXPECT_EQ(clock.now(), 11'000'000u);
}

} // namespace
} // namespace platform::headless
