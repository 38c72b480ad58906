/*
 * Keeps one tick count that advances, sleeps and auto-advancing reads add to; nothing here really
 * waits.
 */
#include "platform/headless/ManualClock.h"

#include <cmath>

namespace platform::headless {
namespace {

std::uint64_t secondsToTicks(double seconds)
{
    // Written as a negation so that NaN gives 0 too, like negative values.
    if (!(seconds > 0.0)) {
        return 0;
    }
    return static_cast<std::uint64_t>(std::llround(seconds * static_cast<double>(ManualClock::TicksPerSecond)));
}

} // namespace

void ManualClock::advance(double seconds)
{
    ticks += secondsToTicks(seconds);
}

void ManualClock::advanceTicks(std::uint64_t count)
{
    ticks += count;
}

void ManualClock::setAutoAdvance(double secondsPerRead)
{
    ticksPerRead = secondsToTicks(secondsPerRead);
}

std::uint64_t ManualClock::counter()
{
    // With 0.001 seconds per read, reads from 0 on give 0, 1000000, 2000000.
    const std::uint64_t value = ticks;
    ticks += ticksPerRead;
    return value;
}

void ManualClock::sleepMs(unsigned milliseconds)
{
    ticks += static_cast<std::uint64_t>(milliseconds) * (TicksPerSecond / 1000);
}

} // namespace platform::headless
