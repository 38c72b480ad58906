/*
 * Enters a small level holding one hero and one shrine, steps it frame by frame and checks the
 * arrow and icon that lead the player to the shrine. The tests drive the pointer through the state
 * it depends on: the count on the score counter, the shrine's position relative to the camera, and
 * the flag that moves the pointer onto the HUD. They then read visibility, alpha, rotation and
 * position straight from the nodes' components. Fades and placement happen in the level's update,
 * so a change has to be followed by frames before it can be checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/actions/ActionComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/TransformComponent.h"
#include "game/flow/level/Level.h"
#include "game/player/hero/Zarkin.h"
#include "tests/support/LevelSession.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace DEVizedu2;
using namespace ZarkinVask;

struct LevelShrinePointerTest : ::testing::Test {
    // Enters a level whose shrine stands at (3000, 3000), with the needed count spliced into its
    // constants. The checks are EXPECT because gtest's ASSERT macros return without a value and so
    // cannot be used in a function that returns a reference.
    Levels::Level& play(unsigned needed)
    {
        const std::string text = R"({"Objects": [
            {"Type": "tests/support/levels/Hero.qfo", "Instances": [{}]},
            {"Type": "Resources/Objects/Shrine.qfo", "Instances": [{"Transform": {"Position": {"x": 3000, "y": 3000}}}]}],
            "LevelConstants": {"CollectablesNeeded": )" + std::to_string(needed) + "}}";
        Levels::Level& level = session.enterLevel(folder.write("level.qfl", text));
        EXPECT_TRUE(level.shrineFound);
        EXPECT_NE(level.pointerArrow, nullptr);
        EXPECT_NE(level.pointerIcon, nullptr);
        return level;
    }
    static GraphicsComponent& picture(GameObject* node) { return *node->getComponent<GraphicsComponent>(); }
    static TransformComponent& place(GameObject* node) { return *node->getComponent<TransformComponent>(); }

    testsupport::TempFolder folder;
    testsupport::LevelSession session;
};

TEST_F(LevelShrinePointerTest, ThePointerStaysHiddenUntilEnoughCollectablesThenFadesInAndAimsAtTheShrine)
{
    Levels::Level& level = play(2);
    session.frames(5);
    EXPECT_FALSE(level.pointerShown);
    EXPECT_FALSE(picture(level.pointerArrow).visible);

    level.hud->scoreCounter.setCount(2);
    session.frames(1);
    EXPECT_TRUE(level.pointerShown);
    EXPECT_TRUE(picture(level.pointerArrow).visible);
    EXPECT_TRUE(picture(level.pointerIcon).visible);
    EXPECT_LT(picture(level.pointerArrow).color.a, 0.2f); // fading in from nothing

    session.frames(90);
    EXPECT_GT(picture(level.pointerArrow).color.a, 0.9f);
    const Vec2 player = Zarkin::instance->getComponent<TransformComponent>()->position;
    const Vec2 shrine = place(level.shrine).position;
    // The arrow's rotation is this angle less a quarter turn, so a shrine straight along +y (angle
    // pi/2) gives rotation 0. Arrow and icon lie on the same ray from the player at radii 155 and
    // 110.
    const float angle = std::atan2(shrine.y - player.y, shrine.x - player.x);
    // The pointer is placed in the level's update, before the player moves in the same frame.
    EXPECT_NEAR(place(level.pointerArrow).rotation, angle - std::numbers::pi_v<float> / 2.0f, 0.01f);
    EXPECT_NEAR(place(level.pointerArrow).position.x, player.x + 155.0f * std::cos(angle), 2.0f);
    EXPECT_NEAR(place(level.pointerIcon).position.x, player.x + 110.0f * std::cos(angle), 2.0f);
}

TEST_F(LevelShrinePointerTest, TheShrineInViewFadesThePointerOutAndOutOfViewBackIn)
{
    // With nothing needed the pointer shows without any collecting, which leaves the shrine's
    // visibility as the one thing that changes its alpha here.
    Levels::Level& level = play(0);
    session.frames(90);
    ASSERT_TRUE(level.pointerShown);
    EXPECT_FALSE(level.shrineOnScreen);

    // The shrine is moved onto the camera's own position, so it is in view wherever the level has
    // put the camera.
    place(level.shrine).position = session.camera();
    session.frames(60);
    EXPECT_TRUE(level.shrineOnScreen);
    EXPECT_LT(picture(level.pointerArrow).color.a, 0.05f);
    EXPECT_LT(picture(level.pointerIcon).color.a, 0.05f);

    place(level.shrine).position = {3000.0f, 3000.0f};
    session.frames(60);
    EXPECT_FALSE(level.shrineOnScreen);
    EXPECT_GT(picture(level.pointerArrow).color.a, 0.9f);
}

TEST_F(LevelShrinePointerTest, OnTheHudThePointerCirclesTheScreensCentre)
{
    Levels::Level& level = play(0);
    level.pointerInHud = true;
    // The level was already entered with the flag unset, so the set-up runs again to carry the
    // flag over to both nodes.
    level.setUpShrinePointer();
    for (GameObject* node :
         {static_cast<GameObject*>(level.pointerArrow), static_cast<GameObject*>(level.pointerIcon)}) {
        EXPECT_TRUE(picture(node).hud);
        EXPECT_FLOAT_EQ(place(node).zOrder, -1.0f);
    }

    session.frames(90);
    ASSERT_TRUE(level.pointerShown);
    EXPECT_GT(picture(level.pointerArrow).color.a, 0.9f);
    const Vec2 player = Zarkin::instance->getComponent<TransformComponent>()->position;
    const Vec2 shrine = place(level.shrine).position;
    const float angle = std::atan2(shrine.y - player.y, shrine.x - player.x);
    // HUD units: around the screen's centre, wherever the player is in the world.
    EXPECT_NEAR(place(level.pointerArrow).position.x, 155.0f * std::cos(angle), 2.0f);
    EXPECT_NEAR(place(level.pointerArrow).position.y, 155.0f * std::sin(angle), 2.0f);
    EXPECT_NEAR(place(level.pointerIcon).position.x, 110.0f * std::cos(angle), 2.0f);
    EXPECT_NEAR(place(level.pointerIcon).position.y, 110.0f * std::sin(angle), 2.0f);
}

} // namespace
