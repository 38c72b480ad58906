#pragma once
// Plays an audio file the ways the game does: decoded whole as a sound, and as a looping stream read in
// order, jumped about in (seeks, from positions the input's last bytes give) and restarted at its first
// frame; then both on the mixer.

#include "fuzz/FuzzSupport.h"

namespace fuzzing {

void exerciseAudioFile(Bytes input, const std::string& scratchName);

} // namespace fuzzing
