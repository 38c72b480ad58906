#pragma once
// RIFF WAVE files holding 16-bit PCM, mono or stereo. The file's sample rate is not kept: every channel plays
// at the rate it is given (platform/Audio.h).

#include <optional>
#include <span>

#include "platform/audio/PcmSource.h"

namespace platform::audio {

[[nodiscard]] bool looksLikeWav(std::span<const unsigned char> bytes);
// Empty when the bytes are no such file or hold no whole frame.
[[nodiscard]] std::optional<PcmData> readWav(std::span<const unsigned char> bytes);

} // namespace platform::audio
