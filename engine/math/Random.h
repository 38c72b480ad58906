#pragma once
// Random numbers in a range, drawn from the program's one generator (the run-time generator of
// platform/Random.h, never seeded, so every run draws the same sequence).

namespace DEVizedu2 {

// min + (crt::rand() / 32767) x (max - min), each step in float. Always draws, even when min equals max; with
// min above max the result still lies between the two.
[[nodiscard]] float randomInRange(float min, float max);

// One draw of the run-time generator over its range: crt::rand() / 32767, from 0 to 1.
[[nodiscard]] float randomUnit();

// One draw of the run-time generator taken modulo bound (which must be above 0): crt::rand() mod bound, from
// 0 to bound - 1. The pick of one of bound things, such as a sound out of a set.
[[nodiscard]] int randomBelow(int bound);

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    // min when min equals max, without a draw; otherwise randomInRange(min, max).
    [[nodiscard]] float random() const;
};

} // namespace DEVizedu2
