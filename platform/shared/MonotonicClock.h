/*
 * Gives time as whole nanoseconds from an unspecified start, so only the difference of two
 * counter() values, divided by frequency(), means seconds.
 */
#pragma once
// The system's monotonic clock in nanoseconds.

#include <cstdint>

#include "platform/Clock.h"

namespace platform {

class MonotonicClock : public Clock {
public:
    static constexpr std::uint64_t TicksPerSecond = 1'000'000'000;

    [[nodiscard]] std::uint64_t counter() override;
    [[nodiscard]] std::uint64_t frequency() override { return TicksPerSecond; }
    void sleepMs(unsigned milliseconds) override;
};

} // namespace platform
