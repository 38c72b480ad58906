#include "game/flow/level/LevelCamera.h"

#include <gtest/gtest.h>

namespace {

using DEVizedu2::Vec2;
using namespace ZarkinVask::Levels;

TEST(LevelCameraTest, TheStepGrowsWithTheSquareOfTheLagAndIsAQuarterUnderTheOverride)
{
    // 100 units behind: 100 * 100 / 2048.
    EXPECT_NEAR(cameraStepToward({0, 0}, {100, 0}, false).x, 4.8828f, 1e-4f);
    EXPECT_NEAR(cameraStepToward({0, 0}, {100, 0}, true).x, 1.2207f, 1e-4f);
    // The step follows the lag's direction and its length on both axes at once.
    const Vec2 diagonal = cameraStepToward({10, 10}, {10 - 300, 10 + 400}, false);
    EXPECT_NEAR(diagonal.x, 10 - 300 * 500 / 2048.0f, 1e-3f);
    EXPECT_NEAR(diagonal.y, 10 + 400 * 500 / 2048.0f, 1e-3f);
    // On target the camera stays.
    EXPECT_FLOAT_EQ(cameraStepToward({5, -5}, {5, -5}, false).x, 5.0f);
}

TEST(LevelCameraTest, TheViewIsKeptInsideTheAreaAndTheLeftAndTopEdgesWinWhenTheAreaIsSmaller)
{
    struct Case {
        const char* name;
        Vec2 camera;
        Vec2 upperLeft;
        Vec2 lowerRight;
        float zoom;
        Vec2 expected;
    };
    const Case cases[] = {
        // A 4000 x 2000 area at zoom 1: the view is 1280 x 720.
        {"inside", {1000, -1000}, {0, 0}, {4000, -2000}, 1.0f, {1000, -1000}},
        {"past the left and top", {100, -100}, {0, 0}, {4000, -2000}, 1.0f, {640, -360}},
        {"past the right and bottom", {3900, -1900}, {0, 0}, {4000, -2000}, 1.0f, {3360, -1640}},
        // At zoom 0.5 the view is twice as large.
        {"zoomed out", {100, -100}, {0, 0}, {4000, -2000}, 0.5f, {1280, -720}},
        // A 1000-wide area at zoom 1: the left view edge sits on the left bound, whatever the camera did.
        {"narrower than the view, camera right", {900, -1000}, {0, 0}, {1000, -2000}, 1.0f, {640, -1000}},
        {"narrower than the view, camera left", {-900, -1000}, {0, 0}, {1000, -2000}, 1.0f, {640, -1000}},
        {"lower than the view", {500, -300}, {0, 0}, {4000, -500}, 1.0f, {640, -360}},
    };
    for (const Case& c : cases) {
        const Vec2 kept = keepCameraInBounds(c.camera, c.upperLeft, c.lowerRight, c.zoom);
        EXPECT_NEAR(kept.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(kept.y, c.expected.y, 1e-3f) << c.name;
        // Fitting again changes nothing: the camera does not flip between two places update after update.
        const Vec2 again = keepCameraInBounds(kept, c.upperLeft, c.lowerRight, c.zoom);
        EXPECT_NEAR(again.x, kept.x, 1e-3f) << c.name;
        EXPECT_NEAR(again.y, kept.y, 1e-3f) << c.name;
    }
}

TEST(LevelCameraTest, APointOnTheViewsEdgeIsNotOnScreen)
{
    // At zoom 2 the view is 640 x 360 around (100, 50).
    EXPECT_TRUE(isInView({100, 50}, 2.0f, {100, 50}));
    EXPECT_TRUE(isInView({100, 50}, 2.0f, {419.9f, 229.9f}));
    EXPECT_FALSE(isInView({100, 50}, 2.0f, {420, 50}));
    EXPECT_FALSE(isInView({100, 50}, 2.0f, {-220, 50}));
    EXPECT_FALSE(isInView({100, 50}, 2.0f, {100, 230}));
    EXPECT_FALSE(isInView({100, 50}, 2.0f, {100, -130}));
}

TEST(LevelCameraTest, AZoomAtOrBelowZeroIsTakenAsZoomOne)
{
    for (float zoom : {0.0f, -0.5f}) {
        const Vec2 half = viewHalfExtent(zoom);
        EXPECT_FLOAT_EQ(half.x, 640.0f);
        EXPECT_FLOAT_EQ(half.y, 360.0f);
        const Vec2 kept = keepCameraInBounds({0, 0}, {0, 0}, {4000, -2000}, zoom);
        EXPECT_FLOAT_EQ(kept.x, 640.0f);
        EXPECT_FLOAT_EQ(kept.y, -360.0f);
    }
}

} // namespace
