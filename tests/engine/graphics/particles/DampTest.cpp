/*
 * Checks damping that depends on elapsed time and not on the number of calls: the factor is raised
 * to the time measured in frames of 1/60 s.
 */
#include "engine/graphics/particles/Damp.h"

#include <cmath>

#include <gtest/gtest.h>

namespace DEVizedu2 {
namespace {

constexpr float Frame = 1.0f / 60.0f;

TEST(DampTest, OneFixedFrameAppliesTheFactorOnceTwoFramesSquared)
{
    float once = 100.0f;
    damp(once, Frame, 0.9f);
    EXPECT_NEAR(once, 90.0f, 1e-4f);

    float twice = 100.0f;
    // Two frames give 0.9 * 0.9 = 0.81, so 100 becomes 81.
    damp(twice, 2.0f * Frame, 0.9f);
    EXPECT_NEAR(twice, 81.0f, 1e-3f);

    float none = 100.0f;
    // No time means the power 0, a factor of 1, so the value stays exactly the same.
    damp(none, 0.0f, 0.5f);
    EXPECT_EQ(none, 100.0f);
}

TEST(DampTest, ColourAndVectorOverloads)
{
    Color all{1.0f, 2.0f, 3.0f, 4.0f};
    damp(all, Frame, 0.5f);
    EXPECT_NEAR(all.r, 0.5f, 1e-6f);
    EXPECT_NEAR(all.a, 2.0f, 1e-6f);

    Color rgb{1.0f, 2.0f, 3.0f, 4.0f};
    dampRgb(rgb, Frame, 0.5f);
    EXPECT_NEAR(rgb.b, 1.5f, 1e-6f);
    EXPECT_EQ(rgb.a, 4.0f);

    Vec2 size{10.0f, 20.0f};
    // A factor above 1 makes the value grow.
    damp(size, Frame, 1.1f);
    EXPECT_NEAR(size.x, 11.0f, 1e-4f);
    EXPECT_NEAR(size.y, 22.0f, 1e-4f);
}

} // namespace
} // namespace DEVizedu2
