/*
 * Checks a tutorial scroll, two rollers with paper between them and a page on top, from loading
 * its file to closing it. load builds the scroll from JSON in its closed state. The tests then
 * call its steps, in the order appear, open, close, and run frames between them because the
 * rollers and the paper move over time. The small helpers read place, size and visibility from a
 * node's components, so the checks look at what is drawn.
 */
#include "game/objects/tutorial/TutorialScroll.h"

#include <gtest/gtest.h>

#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/TransformComponent.h"
#include "tests/support/LevelSession.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Vec2Check.h"

namespace {

using DEVizedu2::Vec2;
using ZarkinVask::TutorialScroll;
using testsupport::sameVec2;

// The node must have a transform component, as the result is used without a check.
Vec2 placeOf(DEVizedu2::GameObject* node)
{
    return node->getComponent<DEVizedu2::TransformComponent>()->position;
}

Vec2 sizeOf(DEVizedu2::GameObject* node)
{
    return node->getComponent<DEVizedu2::TransformComponent>()->scale;
}

bool visible(DEVizedu2::GameObject* node)
{
    return node->getComponent<DEVizedu2::GraphicsComponent>()->visible;
}

struct TutorialScrollTest : ::testing::Test {
    // No test enters a level: the session is there to run the frames that move the scroll.
    testsupport::TempFolder folder;
    testsupport::LevelSession session;
};

TEST_F(TutorialScrollTest, APageFileGivesItsPictureAndExtrasOnTheHudAroundItsCentre)
{
    const auto scroll = TutorialScroll::load(folder.write("page.qftut", R"({
        "Properties": {"Position": {"x": 100, "y": 200}, "Scale": {"x": 400, "y": 150}, "Image": "a.png"},
        "Images": [{"Image": "b.png", "Position": {"x": -150, "y": 0}, "Scale": {"x": 60, "y": 60}}],
        "Sprites": [{"Sprite": "c.anim", "Position": {"x": 150, "y": 10}, "Scale": {"x": 80, "y": 80}}]})"));
    ASSERT_NE(scroll->content, nullptr);
    EXPECT_EQ(scroll->imagePath, "a.png");
    EXPECT_FLOAT_EQ(scroll->rollerOffset, 13.5f);
    // Closed, the rollers stand 13.5 to each side of the page's centre: 100 - 13.5 = 86.5 and 100
    // + 13.5 = 113.5.
    EXPECT_TRUE(sameVec2(placeOf(scroll->leftRoller), {86.5f, 200.0f}));
    EXPECT_TRUE(sameVec2(placeOf(scroll->rightRoller), {113.5f, 200.0f}));
    EXPECT_TRUE(sameVec2(sizeOf(scroll->paper), {8.0f, 200.0f}));
    // The picture has its full width of 400 while the paper is only 8 wide, so it has to stay
    // hidden until the scroll is open.
    EXPECT_TRUE(sameVec2(sizeOf(scroll->content), {400.0f, 150.0f}));
    ASSERT_EQ(scroll->images.size(), 1u);
    ASSERT_EQ(scroll->sprites.size(), 1u);
    // Places in the file are offsets from the page's centre: 100 - 150 = -50 for the image, and
    // (100 + 150, 200 + 10) for the sprite.
    EXPECT_TRUE(sameVec2(placeOf(scroll->images[0]), {-50.0f, 200.0f}));
    EXPECT_TRUE(sameVec2(placeOf(scroll->sprites[0]), {250.0f, 210.0f}));
    EXPECT_FLOAT_EQ(scroll->images[0]->getComponent<DEVizedu2::TransformComponent>()->zOrder, 1.05f);
    // The casts give the three nodes one common pointer type, which the braced list needs.
    for (DEVizedu2::GameObject* node : {static_cast<DEVizedu2::GameObject*>(scroll->leftRoller),
                                        static_cast<DEVizedu2::GameObject*>(scroll->content),
                                        static_cast<DEVizedu2::GameObject*>(scroll->images[0])}) {
        EXPECT_TRUE(node->getComponent<DEVizedu2::GraphicsComponent>()->hud);
    }
    EXPECT_FALSE(visible(scroll->content));
    EXPECT_FALSE(visible(scroll->images[0]));
}

// The steps over time: the closed frame fades in, opens to the page's width, shows the page once open, and
// closes with the page gone at once.
TEST_F(TutorialScrollTest, OpeningUnveilsThePageWhenTheRollersArriveAndClosingHidesItAtOnce)
{
    const auto scroll = TutorialScroll::load(folder.write("page.qftut", R"({
        "Properties": {"Position": {"x": 0, "y": 0}, "Scale": {"x": 400, "y": 150}, "Image": "a.png"},
        "Images": [], "Sprites": []})"));
    // Hiding first makes sure that the visibility checked below comes from appear.
    scroll->hide();
    scroll->appear();
    EXPECT_TRUE(visible(scroll->leftRoller));
    EXPECT_TRUE(visible(scroll->paper));
    EXPECT_FALSE(visible(scroll->content));
    session.frames(36);
    scroll->open();
    // After 30 frames, half a second, the rollers are still on their way and the page is hidden.
    // Eight more bring it to about 0.63 s, by which time the page must show.
    session.frames(30);
    EXPECT_FALSE(visible(scroll->content));
    session.frames(8);
    EXPECT_TRUE(visible(scroll->content));
    // Each roller has moved out by 213.5, from 13.5 to 227. The paper has widened by twice that,
    // 427, from 8 to 435, so its edges keep their distance of 9.5 from the rollers.
    EXPECT_NEAR(placeOf(scroll->leftRoller).x, -227.0f, 0.5f);
    EXPECT_NEAR(placeOf(scroll->rightRoller).x, 227.0f, 0.5f);
    EXPECT_NEAR(sizeOf(scroll->paper).x, 435.0f, 0.5f);
    scroll->close();
    // Two frames are enough for the page to go, while the rollers get 40 more to come back.
    // Otherwise the full-width picture would stick out over the shrinking paper.
    session.frames(2);
    EXPECT_FALSE(visible(scroll->content));
    session.frames(40);
    EXPECT_NEAR(placeOf(scroll->leftRoller).x, -13.5f, 0.5f);
    EXPECT_NEAR(sizeOf(scroll->paper).x, 8.0f, 0.5f);
}

TEST_F(TutorialScrollTest, MissingPlacesAreTheCentreAndAnUnreadableFileGivesTheFrameAlone)
{
    const auto withoutPlaces = TutorialScroll::load(folder.write("bare.qftut", R"({
        "Properties": {"Image": "a.png"}, "Images": [{"Image": "b.png"}]})"));
    EXPECT_TRUE(sameVec2(withoutPlaces->position, {0.0f, 0.0f}));
    EXPECT_TRUE(sameVec2(withoutPlaces->contentSize, {0.0f, 0.0f}));
    ASSERT_EQ(withoutPlaces->images.size(), 1u);
    EXPECT_TRUE(sameVec2(placeOf(withoutPlaces->images[0]), {0.0f, 0.0f}));

    // The first path names a file that does not exist, the second one that exists but cannot be
    // parsed; both must end in the same bare frame.
    for (const std::string& path : {folder.file("missing.qftut"), folder.write("broken.qftut", "{ not json")}) {
        const auto frameOnly = TutorialScroll::load(path);
        EXPECT_EQ(frameOnly->content, nullptr) << path;
        EXPECT_TRUE(frameOnly->images.empty()) << path;
        EXPECT_TRUE(sameVec2(frameOnly->position, {0.0f, 0.0f})) << path;
        // Every step still works on the frame.
        frameOnly->appear();
        frameOnly->open();
        frameOnly->close();
        frameOnly->disappear();
        // No frame runs between these calls, so hide has to take effect at once, even with the
        // other steps just begun.
        frameOnly->hide();
        EXPECT_FALSE(visible(frameOnly->leftRoller)) << path;
    }
}

} // namespace
