#pragma once
// What the harnesses share. Each harness is a libFuzzer target that hands its input to one of the real
// loaders, on a headless core where the loader needs one. Loaders open files by name, so an input is first
// written to a scratch file of this process; they also open what the file names under Resources/, so every
// harness runs from the repository root (made the working folder when the scratch folder is made, before
// the first input is written).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace testsupport {
class LevelSession;
}

namespace fuzzing {

using Bytes = std::span<const std::uint8_t>;

// Writes the bytes to the scratch file of that name (a folder of this process under the system's temporary
// folder, made on first use) and returns its path.
std::string writeScratch(const std::string& name, Bytes bytes);
// The scratch folder itself; the first call also makes the repository root the working folder.
const std::string& scratchFolder();

// A text input is the file up to its first NUL byte; what follows drives the harness (keys held, seeks).
// Seeds are plain files, so they play with no control bytes until the fuzzer adds some.
struct SplitInput {
    Bytes file;
    Bytes control;
};
[[nodiscard]] SplitInput splitAtNul(Bytes input);

// The game's keys a control byte picks with its low three bits: the arrows, Space and the three strike keys.
[[nodiscard]] int gameKeyOf(std::uint8_t control);
// Left or right, by the lowest bit.
[[nodiscard]] int arrowKeyOf(std::uint8_t control);

// Plays a frame per control byte (at most a few seconds' worth), first pressing the key it picks when its
// bit 3 is set, else releasing it.
void playFrames(testsupport::LevelSession& session, Bytes control, int (*keyOf)(std::uint8_t));

} // namespace fuzzing
