#pragma once
// Audio decoded whole into memory: what a sound plays, shared by all of its channels.

#include <cstdint>
#include <vector>

#include "platform/audio/FrameSource.h"

namespace platform::audio {

struct PcmData {
    int channels = 1;           // 1 (mono) or 2 (stereo, left first)
    std::vector<float> samples; // interleaved, channels per frame

    [[nodiscard]] std::uint64_t frames() const { return samples.size() / static_cast<std::uint64_t>(channels); }
};

class PcmSource : public FrameSource {
public:
    // data holds at least one whole frame.
    explicit PcmSource(PcmData data);

    [[nodiscard]] std::uint64_t length() const override { return frameCount; }
    void frame(std::uint64_t index, float& left, float& right) override;

private:
    PcmData data;
    std::uint64_t frameCount;
};

} // namespace platform::audio
