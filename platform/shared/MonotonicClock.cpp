#include "platform/shared/MonotonicClock.h"

#include <cerrno>
#include <ctime>

namespace platform {

std::uint64_t MonotonicClock::counter()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * TicksPerSecond + static_cast<std::uint64_t>(now.tv_nsec);
}

void MonotonicClock::sleepMs(unsigned milliseconds)
{
    timespec remaining{static_cast<time_t>(milliseconds / 1000),
                       static_cast<long>(milliseconds % 1000) * 1'000'000L};
    // A signal cuts the sleep short; sleep on for what is left.
    while (::nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

} // namespace platform
