/*
 * Checks the vector's tolerance tests, normalization and operators. The tables keep to values
 * around 0.001, where isZero, approxEquals and normalize change their answer.
 */
#include "engine/math/Vec2.h"

#include <gtest/gtest.h>

namespace DEVizedu2 {
namespace {

TEST(Vec2Test, IsZeroHasStrictBounds)
{
    struct Case {
        Vec2 v;
        bool zero;
    };
    // A component of exactly 0.001 already counts as non-zero, and both components must be within
    // the bound: (0.0005, 0.5) is not zero.
    const Case cases[] = {
        {{0.0f, 0.0f}, true},         {{0.0009f, -0.0009f}, true}, {{0.001f, 0.0f}, false},
        {{0.0f, -0.001f}, false},     {{-0.0011f, 0.0f}, false},   {{0.0005f, 0.5f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.v.isZero(), c.zero) << c.v.x << ", " << c.v.y;
}

TEST(Vec2Test, ApproxEqualsHasStrictBoundsPerComponent)
{
    struct Case {
        Vec2 a;
        Vec2 b;
        bool equal;
    };
    const Case cases[] = {
        {{1.0f, 2.0f}, {1.0f, 2.0f}, true},
        {{1.0f, 2.0f}, {1.0009f, 1.9991f}, true},
        {{1.0f, 2.0f}, {1.002f, 2.0f}, false},
        {{1.0f, 2.0f}, {1.0f, 2.002f}, false},
        {{0.0f, 0.0f}, {0.001f, 0.0f}, false},
        {{-5.0f, 5.0f}, {-5.0005f, 5.0005f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.approxEquals(c.b), c.equal) << c.b.x << ", " << c.b.y;
        // Swapping the operands must not change the answer.
        EXPECT_EQ(c.b.approxEquals(c.a), c.equal) << c.b.x << ", " << c.b.y;
    }
}

TEST(Vec2Test, NormalizeReturnsTheLengthOrLeavesANearZeroVector)
{
    struct Case {
        Vec2 v;
        float length;
        Vec2 unit;
    };
    // A vector of length 0.0005 reports length 0 and keeps its value instead of being divided by a
    // tiny number; one of length 0.002 is scaled to a full unit.
    const Case cases[] = {
        {{3.0f, 4.0f}, 5.0f, {0.6f, 0.8f}},
        {{0.0f, -2.0f}, 2.0f, {0.0f, -1.0f}},
        {{0.0005f, 0.0f}, 0.0f, {0.0005f, 0.0f}},
        {{0.0f, 0.0f}, 0.0f, {0.0f, 0.0f}},
        {{0.002f, 0.0f}, 0.002f, {1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        // normalized() works on a copy and normalize() in place; the two must agree exactly,
        // near-zero vectors included.
        const Vec2 copy = c.v.normalized();
        Vec2 v = c.v;
        EXPECT_FLOAT_EQ(v.normalize(), c.length);
        EXPECT_FLOAT_EQ(v.x, c.unit.x);
        EXPECT_FLOAT_EQ(v.y, c.unit.y);
        EXPECT_EQ(copy.x, v.x);
        EXPECT_EQ(copy.y, v.y);
    }
}

TEST(Vec2Test, Arithmetic)
{
    const Vec2 a{1.0f, 2.0f};
    const Vec2 b{3.0f, -4.0f};
    const Vec2 sum = a + b;
    // a - b is (-2, 6), doubled (-4, 12), and a quarter of that (-1, 3).
    const Vec2 scaled = 2.0f * (a - b) / 4.0f;
    EXPECT_EQ(sum.x, 4.0f);
    EXPECT_EQ(sum.y, -2.0f);
    EXPECT_EQ(scaled.x, -1.0f);
    EXPECT_EQ(scaled.y, 3.0f);
    EXPECT_EQ((-a).y, -2.0f);
    EXPECT_EQ(a.dot(b), -5.0f);
    EXPECT_EQ(b.length(), 5.0f);
}

} // namespace
} // namespace DEVizedu2
