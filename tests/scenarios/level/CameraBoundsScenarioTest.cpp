// The hero runs and jumps through the first level and back while the camera follows and the zoom tweens
// between the level's zoom and the idle zoom: the view drawn in every frame stays inside the level's camera
// area.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/graphics/GraphicsSystem.h"
#include "game/flow/GenericLevel.h"
#include "game/flow/LevelCamera.h"
#include "game/player/Zarkin.h"
#include "tests/support/LevelSession.h"

namespace {

using namespace DEVizedu2;
using namespace ZarkinVask;

constexpr int KeyLeft = 37;  // "K_LEFT"
constexpr int KeyRight = 39; // "K_RIGHT"
constexpr int KeySpace = 32; // "K_SPACE", a jump key
constexpr float Slack = 0.01f;

struct CameraBoundsScenarioTest : ::testing::Test {
    CameraBoundsScenarioTest() : level(session.enterLevel("Resources/Levels/level1.qfl")) {}

    // Frames with the key held and a jump now and then, each checked.
    void run(int key, int count)
    {
        session.game.pressKey(key);
        for (int frame = 0; frame < count; ++frame) {
            if (frame % 90 == 0) {
                session.game.pressKey(KeySpace);
            }
            session.frames(1);
            if (frame % 90 == 10) {
                session.game.releaseKey(KeySpace);
            }
            check();
        }
        session.game.releaseKey(key);
    }

    // The view at the zoom the graphics system draws the frame with lies inside the bounds.
    void check()
    {
        const Vec2 camera = session.camera();
        const Vec2 half = Levels::viewHalfExtent(session.graphics().zoom);
        ASSERT_GE(camera.x - half.x, level.cameraUpperLeft.x - Slack);
        ASSERT_LE(camera.x + half.x, level.cameraLowerRight.x + Slack);
        ASSERT_LE(camera.y + half.y, level.cameraUpperLeft.y + Slack);
        ASSERT_GE(camera.y - half.y, level.cameraLowerRight.y - Slack);
        leftmost = std::min(leftmost, camera.x - half.x);
        rightmost = std::max(rightmost, camera.x + half.x);
    }

    testsupport::LevelSession session;
    Levels::Level& level;
    float leftmost = 1e9f;
    float rightmost = -1e9f;
};

TEST_F(CameraBoundsScenarioTest, TheViewStaysInsideTheLevelsCameraAreaAllTheWayThereAndBack)
{
    ASSERT_TRUE(level.hasCameraBounds);
    ASSERT_NE(Zarkin::instance, nullptr);
    const Vec2 start = session.positionOf(Zarkin::instance);
    // The hero starts near the left edge, which the view sits on.
    check();
    EXPECT_NEAR(leftmost, level.cameraUpperLeft.x, Slack);

    run(KeyRight, 60 * 40);
    const Vec2 far = session.positionOf(Zarkin::instance);
    EXPECT_GT(far.x, start.x + 2000.0f) << "the hero got well into the level";
    for (int frame = 0; frame < 60 * 9; ++frame) { // idle: the view narrows to the idle zoom
        session.frames(1);
        check();
    }

    run(KeyLeft, 60 * 40);
    EXPECT_LT(session.positionOf(Zarkin::instance).x, far.x);
    EXPECT_GT(rightmost, leftmost + 1280.0f);
    EXPECT_NEAR(leftmost, level.cameraUpperLeft.x, Slack) << "back at the left edge";
}

} // namespace
