/*
 * Turns the clock ticks since start() into a total of output frames and hands out the part not yet
 * handed out.
 */
#include "platform/audio/SilentSink.h"

#include "platform/Audio.h"
#include "platform/audio/WideUnsigned.h"

namespace platform::audio {

void SilentSink::start()
{
    startTicks = clock.counter();
    framesCounted = 0;
}

std::uint64_t SilentSink::framesDue()
{
    const std::uint64_t now = clock.counter();
    const std::uint64_t elapsed = now > startTicks ? now - startTicks : 0;
    // Multiplying first keeps the fraction: at 1000 ticks a second, one tick gives 48000 / 1000 =
    // 48 frames, where dividing first would give 0.
    const auto total = static_cast<std::uint64_t>(static_cast<WideUnsigned>(elapsed) * Audio::OutputRate /
                                                  clock.frequency());
    const std::uint64_t due = total > framesCounted ? total - framesCounted : 0;
    framesCounted += due;
    return due;
}

} // namespace platform::audio
