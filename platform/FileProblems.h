#pragma once
// Data files that do not open, read or decode are named on standard error, once per file and run: a
// missing picture asked for by every frame of an animation, or a sound loaded by every level, is told once.

#include <string>

namespace platform {

// Writes "Zarkin Vask: cannot use "<file>": <reason>" to standard error, unless that file was named before.
void reportFileProblem(const std::string& file, const std::string& reason);

} // namespace platform
