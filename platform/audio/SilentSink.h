#pragma once
// An output that plays nothing but keeps time: it counts the output frames that the clock says have passed
// since it started. Counted from the start, not summed per call, so no rounding builds up.

#include <cstdint>

#include "platform/Clock.h"

namespace platform::audio {

class SilentSink {
public:
    explicit SilentSink(Clock& clock) : clock(clock) {}

    void start();
    // The output frames that have passed since the last call (since start() for the first).
    [[nodiscard]] std::uint64_t framesDue();

private:
    Clock& clock;
    std::uint64_t startTicks = 0;
    std::uint64_t framesCounted = 0; // frames handed out since start()
};

} // namespace platform::audio
