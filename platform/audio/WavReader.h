#pragma once
// RIFF WAVE files holding 16-bit PCM, mono or stereo. The file's sample rate is not kept: every channel plays
// at the rate it is given (platform/Audio.h).

#include <cstddef>
#include <optional>
#include <span>

#include "platform/audio/PcmSource.h"

namespace platform::audio {

[[nodiscard]] bool looksLikeWav(std::span<const unsigned char> bytes);
// Empty when the bytes are no such file or hold no whole frame.
[[nodiscard]] std::optional<PcmData> readWav(std::span<const unsigned char> bytes);

// Where a file's samples are: its channels and its data chunk's body, as the chunk headers declare it.
struct WavLayout {
    int channels = 0;
    std::size_t dataOffset = 0;   // from the start of the file
    std::size_t declaredSize = 0; // the data chunk's size in bytes; the file may hold less
};
enum class WavLayoutStatus {
    Found,
    Invalid,   // no such file, or a format that cannot be played
    Truncated, // the bytes end before the data chunk's header: the file's start was given, give more
};
[[nodiscard]] WavLayoutStatus findWavLayout(std::span<const unsigned char> bytes, WavLayout& layout);
// One 16-bit sample as a float in [-1, 1).
[[nodiscard]] float wavSample(const unsigned char* at);

} // namespace platform::audio
