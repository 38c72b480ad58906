#pragma once
// What the harnesses share. Each harness is a libFuzzer target that hands its input to one of the real
// loaders, on a headless core where the loader needs one. Loaders open files by name, so an input is first
// written to a scratch file of this process; they also open what the file names under Resources/, so every
// harness runs from the repository root (made the working folder before the first input).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fuzzing {

using Bytes = std::span<const std::uint8_t>;

// Writes the bytes to the scratch file of that name (a folder of this process under the system's temporary
// folder, made on first use) and returns its path.
std::string writeScratch(const std::string& name, Bytes bytes);
// The scratch folder itself.
const std::string& scratchFolder();

// A text input is the file up to its first NUL byte; what follows drives the harness (keys held, seeks).
// Seeds are plain files, so they play with no control bytes until the fuzzer adds some.
struct SplitInput {
    Bytes file;
    Bytes control;
};
[[nodiscard]] SplitInput splitAtNul(Bytes input);

// Holds and releases the game's keys, one control byte a frame: the low three bits pick a key (arrows,
// Space, and the three strike keys), bit 3 says whether it goes down or up.
[[nodiscard]] int keyOf(std::uint8_t control);
[[nodiscard]] bool pressOf(std::uint8_t control);

// Makes the repository root the working folder (done from each harness's initialiser).
void enterRepositoryRoot();

} // namespace fuzzing
