// The hero runs and jumps through the first level, at both of its ends, while the camera follows and the
// zoom tweens between the level's zoom and the idle zoom: the view drawn in every frame stays inside the
// level's camera area.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/graphics/GraphicsSystem.h"
#include "engine/objects/TransformComponent.h"
#include "game/flow/level/GenericLevel.h"
#include "game/flow/level/LevelCamera.h"
#include "game/player/hero/Zarkin.h"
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

TEST_F(CameraBoundsScenarioTest, TheViewStaysInsideTheLevelsCameraAreaAtEveryEdgeAndZoom)
{
    ASSERT_TRUE(level.hasCameraBounds);
    ASSERT_NE(Zarkin::instance, nullptr);
    const Vec2 start = session.positionOf(Zarkin::instance);
    // The hero starts near the left edge, which the view sits on.
    check();
    EXPECT_NEAR(leftmost, level.cameraUpperLeft.x, Slack);

    // Up to the tall block in the middle of the first half, zoomed out while running.
    run(KeyRight, 60 * 20);
    EXPECT_GT(session.positionOf(Zarkin::instance).x, start.x + 2000.0f) << "the hero got well into the level";

    // On to the far end, where the level's right wall stops him.
    Zarkin::instance->getComponent<TransformComponent>()->position = {7400.0f, -700.0f};
    run(KeyRight, 60 * 8);
    EXPECT_NEAR(rightmost, level.cameraLowerRight.x, Slack);

    // Idle: the view closes in to the idle zoom, still inside.
    for (int frame = 0; frame < 60 * 9; ++frame) {
        session.frames(1);
        check();
    }
    EXPECT_NEAR(session.graphics().zoom, Levels::IdleZoom, 1e-3f);

    run(KeyLeft, 60 * 20);
    EXPECT_LT(session.positionOf(Zarkin::instance).x, 7000.0f);
}

} // namespace
