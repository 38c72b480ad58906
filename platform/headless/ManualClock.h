#pragma once
// A clock that moves only when the test moves it, in nanosecond ticks. With auto-advance every read moves it
// a little, so code that busy-waits on the clock still finishes, after a number of reads fixed in advance.

#include <cstdint>

#include "platform/Clock.h"

namespace platform::headless {

class ManualClock : public Clock {
public:
    static constexpr std::uint64_t TicksPerSecond = 1'000'000'000;

    void advance(double seconds);
    void advanceTicks(std::uint64_t ticks);
    // Each counter() read returns the current value, then moves the clock by this many seconds (0: off).
    void setAutoAdvance(double secondsPerRead);
    // The current value without moving the clock.
    [[nodiscard]] std::uint64_t now() const { return ticks; }

    [[nodiscard]] std::uint64_t counter() override;
    [[nodiscard]] std::uint64_t frequency() override { return TicksPerSecond; }
    void sleepMs(unsigned milliseconds) override;

private:
    std::uint64_t ticks = 0;
    std::uint64_t ticksPerRead = 0;
};

} // namespace platform::headless
