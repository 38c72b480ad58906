#pragma once
// Ogg Vorbis files made by the tests (and the fuzzing seeds) for themselves, with Debian's reference encoder.

#include <string>
#include <vector>

namespace testsupport {

// The bytes of an Ogg Vorbis file at 48000 frames a second holding interleaved (channels samples a frame, in
// [-1, 1]); empty when the encoder refuses the settings.
[[nodiscard]] std::string vorbisBytes(int channels, const std::vector<float>& interleaved);

// frames frames of a sine tone.
[[nodiscard]] std::vector<float> sineTone(std::size_t frames, double hertz, float amplitude);

} // namespace testsupport
