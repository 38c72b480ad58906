#pragma once
// printf-style output to the standard output, one line per call; used by the physics console and for
// collision-layer errors.

namespace DEVizedu2 {

void consolePrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace DEVizedu2
