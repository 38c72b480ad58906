#pragma once
// What a channel reads its audio from: a run of frames, each read as a left and right sample in [-1, 1].

#include <cstdint>

namespace platform::audio {

class FrameSource {
public:
    virtual ~FrameSource() = default;
    // At least 1.
    [[nodiscard]] virtual std::uint64_t length() const = 0;
    // index < length(). Mono data reads the same sample on both sides.
    virtual void frame(std::uint64_t index, float& left, float& right) = 0;
    // Called when the source is about to play, outside the output's mixing: a source that reads its data
    // late reads it here.
    virtual void prepare() {}
};

} // namespace platform::audio
