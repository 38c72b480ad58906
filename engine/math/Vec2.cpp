/*
 * Compares vectors component by component within one open tolerance interval and scales them to
 * unit length, with the zero test guarding the division.
 */
#include "engine/math/Vec2.h"

#include <cmath>

namespace DEVizedu2 {
namespace {
bool within(float value, float centre)
{
    return centre - Vec2::Tolerance < value && value < centre + Vec2::Tolerance;
}
} // namespace

bool Vec2::isZero() const
{
    return within(x, 0.0f) && within(y, 0.0f);
}

bool Vec2::approxEquals(const Vec2& other) const
{
    return within(other.x, x) && within(other.y, y);
}

float Vec2::length() const
{
    return std::sqrt(x * x + y * y);
}

float Vec2::normalize()
{
    // (0.0005, 0) counts as zero and stays as it is; (3, 4) returns 5 and becomes (0.6, 0.8).
    if (isZero())
        return 0.0f;
    const float len = length();
    x /= len;
    y /= len;
    return len;
}

Vec2 Vec2::normalized() const
{
    Vec2 copy = *this;
    copy.normalize();
    return copy;
}

} // namespace DEVizedu2
