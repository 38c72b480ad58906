#pragma once
// The random draws and angle helpers the particle strategies share. Every draw is one call of the
// program's run-time generator.

#include <cmath>
#include <numbers>

#include "engine/math/Random.h"
#include "engine/math/Vec2.h"
#include "platform/Random.h"

namespace DEVizedu2 {

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float TwoPi = 2.0f * Pi;

// One draw of the run-time generator over its range: 0 to 1.
[[nodiscard]] inline float unitDraw()
{
    return randomUnit();
}

// unitDraw() x 2 pi.
[[nodiscard]] inline float angleDraw()
{
    return unitDraw() * TwoPi;
}

// The unit vector at the angle.
[[nodiscard]] inline Vec2 directionAt(float angle)
{
    return {std::cos(angle), std::sin(angle)};
}

} // namespace DEVizedu2
