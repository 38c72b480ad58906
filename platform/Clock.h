#pragma once
// The high-resolution performance counter. Backends: platform/shared/MonotonicClock,
// platform/headless/ManualClock.

#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual std::uint64_t counter() = 0;   // ticks, monotonic
    [[nodiscard]] virtual std::uint64_t frequency() = 0; // ticks a second, never 0
    virtual void sleepMs(unsigned milliseconds) = 0;
};

} // namespace platform
