/*
 * Turns the distance between two performance counter readings into seconds, each lap starting
 * where the previous one ended.
 */
#include "engine/core/Timer.h"

#include "platform/Platform.h"

namespace DEVizedu2 {
namespace {
constexpr double MillisecondsPerSecond = 1000.0;
constexpr double SecondsPerMillisecond = 0.001;
} // namespace

Timer::Timer() : clock(platform::active().clock.get())
{
    const auto frequency = clock->frequency();
    // At 10,000,000 ticks per second this is 0.0001; a zero frequency gives 0, so every lap then
    // measures 0 seconds.
    msPerTick = frequency ? MillisecondsPerSecond / static_cast<double>(frequency) : 0.0;
    start = last = read();
}

double Timer::read() const
{
    return static_cast<double>(clock->counter());
}

double Timer::lapSeconds()
{
    const double now = read();
    const double seconds = (now - last) * msPerTick * SecondsPerMillisecond;
    last = now;
    return seconds;
}

} // namespace DEVizedu2
