#pragma once
// Sound data the tests make for themselves: WAV files of a given length and the .sound descriptions that
// name them.

#include <optional>
#include <string>

namespace testsupport {

// A mono 16-bit PCM WAV at 48000 frames a second holding seconds of a sine tone, so at frequency factor 1
// it plays for exactly that long.
[[nodiscard]] std::string toneWavBytes(double seconds, double toneHertz = 440.0, double amplitude = 0.25);

// The members of a .sound description; an empty optional leaves that key out of the file.
struct SoundDescription {
    std::optional<std::string> soundFile;
    std::optional<std::string> channel = "ch_FX";
    std::optional<double> volume = 1.0;
    std::optional<double> pan = 0.0;
    std::optional<double> frequency = 1.0;
    std::optional<bool> loop; // streams only
};

// The JSON text of the description.
[[nodiscard]] std::string soundFileText(const SoundDescription& description);

} // namespace testsupport
