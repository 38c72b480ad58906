#pragma once
// The two-float vector every position, size, velocity and offset is held in. Its JSON form is an object
// with "x" and "y", read by the callers member by member.

namespace DEVizedu2 {

struct Vec2 {
    // Half-width of the open interval around a value that counts as equal to it.
    static constexpr float Tolerance = 0.001f;

    float x = 0.0f;
    float y = 0.0f;

    // Both components strictly inside (-0.001, 0.001).
    [[nodiscard]] bool isZero() const;
    // Each component of other strictly within 0.001 of this one's.
    [[nodiscard]] bool approxEquals(const Vec2& other) const;
    [[nodiscard]] float length() const;
    [[nodiscard]] float dot(const Vec2& other) const { return x * other.x + y * other.y; }
    // Scales the vector to unit length and returns the length it had; a vector that isZero is left as it
    // is and 0 is returned.
    float normalize();
    // A unit-length copy, or an unchanged copy of a vector that isZero.
    [[nodiscard]] Vec2 normalized() const;

    Vec2& operator+=(const Vec2& other) { x += other.x; y += other.y; return *this; }
    Vec2& operator-=(const Vec2& other) { x -= other.x; y -= other.y; return *this; }
    Vec2& operator*=(float f) { x *= f; y *= f; return *this; }
    Vec2& operator/=(float f) { x /= f; y /= f; return *this; }
};

inline Vec2 operator+(Vec2 a, const Vec2& b) { return a += b; }
inline Vec2 operator-(Vec2 a, const Vec2& b) { return a -= b; }
inline Vec2 operator-(const Vec2& a) { return {-a.x, -a.y}; }
inline Vec2 operator*(Vec2 a, float f) { return a *= f; }
inline Vec2 operator*(float f, Vec2 a) { return a *= f; }
inline Vec2 operator/(Vec2 a, float f) { return a /= f; }

} // namespace DEVizedu2
