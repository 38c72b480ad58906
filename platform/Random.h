#pragma once
// The program's one random generator: a linear congruential generator with a 15-bit result, never seeded
// by the game, so every run draws the same sequence (41, 18467, 6334, ...). The C library's own rand has
// another range and sequence and is never called.

namespace platform::crt {

constexpr int RandMax = 0x7FFF;

int rand();
void srand(unsigned seed); // tests only

} // namespace platform::crt
