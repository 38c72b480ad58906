/*
 * Serves frames from decoded samples held in memory, a mono sample going to both sides; callers
 * keep index below length().
 */
#include "platform/audio/PcmSource.h"

#include <utility>

namespace platform::audio {

// data is declared before frameCount, so the count reads the moved-in samples.
PcmSource::PcmSource(PcmData pcm) : data(std::move(pcm)), frameCount(data.frames())
{
}

void PcmSource::frame(std::uint64_t index, float& left, float& right)
{
    if (data.channels == 1) {
        left = right = data.samples[index];
        return;
    }
    left = data.samples[index * 2];
    right = data.samples[index * 2 + 1];
}

} // namespace platform::audio
