/*
 * Checks the order in which drawables reach the renderer and how the viewport and camera follow
 * the window size. Both work through flags that a frame picks up: sortPending makes it sort by
 * depth again, and viewportDirty makes it fit the viewport and camera zoom again. Changing a
 * zOrder or the zoom alone therefore has no effect until the matching flag is set. The tests
 * change the scene, run a frame and then read the recorded draws or the viewport.
 */
#include "engine/graphics/GraphicsSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/TransformComponent.h"
#include "tests/support/GraphicsTestBed.h"

namespace {

using DEVizedu2::GraphicsComponent;
using DEVizedu2::TransformComponent;
using DEVizedu2::Objects::TexturedNode;
using testsupport::GraphicsTestBed;
using testsupport::GraphicsTestBedOptions;

TEST(GraphicsSystemTest, DrawsWorldBeforeHudEachByAscendingDepthAndEqualDepthsInTheOrderAdded)
{
    GraphicsTestBed scene;
    scene.node("worldHigh", 5.0f);
    scene.node("equalFirst", 2.0f);
    // The lowest depth of the scene, yet it is drawn after the world, because depth counts only
    // within the world or within the HUD.
    scene.moveToHud(scene.node("hudLow", -100.0f));
    scene.node("equalSecond", 2.0f);
    scene.moveToHud(scene.node("hudHigh", 3.0f));
    scene.node("worldLow", -1.0f);

    scene.frame();

    // equalFirst and equalSecond share depth 2, so the sort has to be stable to keep them in the
    // order added.
    EXPECT_EQ(scene.drawnNodes(), (std::vector<std::string>{"worldLow", "equalFirst", "equalSecond", "worldHigh", "hudLow",
                                                       "hudHigh"}));
}

TEST(GraphicsSystemTest, SortsOnlyWhenAskedAndKeepsTheDepthOfTheLastSort)
{
    GraphicsTestBed scene;
    TexturedNode* a = scene.node("a", 1.0f);
    scene.node("b", 2.0f);
    scene.frame();

    // The sort copies zOrder into the graphics component's depth. Until the next one the old depth
    // of 1 stays in force and "a" remains in front of "b" in the list.
    a->getComponent<TransformComponent>()->zOrder = 3.0f;
    scene.frame();
    EXPECT_EQ(scene.drawnNodes(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a->getComponent<GraphicsComponent>()->depth, 1.0f);

    scene.graphics().sortPending = true;
    scene.frame();
    EXPECT_EQ(scene.drawnNodes(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(a->getComponent<GraphicsComponent>()->depth, 3.0f);
}

TEST(GraphicsSystemTest, InvisibleDrawablesDrawNothing)
{
    GraphicsTestBed scene;
    scene.node("shown", 0.0f);
    scene.node("hidden", 1.0f)->getComponent<GraphicsComponent>()->visible = false;

    scene.frame();

    EXPECT_EQ(scene.drawnNodes(), (std::vector<std::string>{"shown"}));
}

TEST(GraphicsSystemTest, AComponentMovedToTheHudKeepsItsOneRendererObject)
{
    GraphicsTestBed scene;
    TexturedNode* node = scene.node("moved", 0.0f);
    auto* graphics = node->getComponent<GraphicsComponent>();
    // Remembered before the move, so that a replaced renderer object would show up as a different
    // address.
    const DEVizedu2::VirtualObject* object = graphics->renderHandle->object.get();

    scene.moveToHud(node);
    scene.frame();

    EXPECT_TRUE(graphics->hud);
    EXPECT_EQ(graphics->renderHandle->object.get(), object);
    EXPECT_EQ(scene.drawnNodes(), (std::vector<std::string>{"moved"}));
}

// A window size and the viewport expected for it.
struct LetterboxCase {
    int clientWidth;
    int clientHeight;
    float x;
    float y;
    float width;
    float height;
};

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, FitsA16By9ViewportAndScalesTheCameraToIt)
{
    const LetterboxCase& c = GetParam();
    GraphicsTestBed bed({c.clientWidth, c.clientHeight});
    // Set before the first frame, because the camera takes over the zoom when the viewport is
    // fitted.
    bed.graphics().zoom = 1.5f;

    bed.frame();

    const DEVizedu2::Viewport& viewport = *bed.graphics().viewport;
    EXPECT_FLOAT_EQ(viewport.x, c.x);
    EXPECT_FLOAT_EQ(viewport.y, c.y);
    EXPECT_FLOAT_EQ(viewport.width, c.width);
    EXPECT_FLOAT_EQ(viewport.height, c.height);
    // The camera scales with the width relative to 1280. At 800 wide that is 0.625 x 1.5 = 0.9375.
    EXPECT_FLOAT_EQ(bed.graphics().camera->zoom, c.width / 1280.0f * 1.5f);
    const platform::Rect& device = bed.recorder().frames().back().clears.back().viewport;
    // The device takes whole pixels and the fraction is cut off: 320.042 becomes 320 and 1919.916
    // becomes 1919.
    EXPECT_EQ(device.x, static_cast<int>(c.x));
    EXPECT_EQ(device.width, static_cast<int>(c.width));
}

// The spare space is split evenly. 1280 x 1024 leaves 304 rows, hence y = 152, and 800 x 600
// leaves 150, hence y = 75.
INSTANTIATE_TEST_SUITE_P(ClientSizes, LetterboxTest,
                         ::testing::Values(LetterboxCase{1280, 720, 0.0f, 0.0f, 1280.0f, 720.0f},
                                           LetterboxCase{1280, 1024, 0.0f, 152.0f, 1280.0f, 720.0f},
                                           // 1080 x 1.7777, not 1920.
                                           LetterboxCase{2560, 1080, 320.042f, 0.0f, 1919.916f, 1080.0f},
                                           LetterboxCase{800, 600, 0.0f, 75.0f, 800.0f, 450.0f}));

TEST(GraphicsSystemTest, AZoomChangeReachesTheCameraOnlyWithTheNextLetterboxFit)
{
    GraphicsTestBed bed;
    // The window's first size report fits the letterbox twice: once for the report, once for the resize
    // the renderer answers it with.
    bed.frame();
    bed.frame();

    bed.graphics().zoom = 2.0f;
    bed.frame();
    EXPECT_FLOAT_EQ(bed.graphics().camera->zoom, 1.0f);

    // Stands in for a window resize, which would otherwise trigger the fit.
    bed.graphics().viewportDirty = true;
    bed.frame();
    EXPECT_FLOAT_EQ(bed.graphics().camera->zoom, 2.0f);
}

TEST(GraphicsSystemTest, WithoutTheLetterboxTheViewportFillsTheClientArea)
{
    GraphicsTestBed bed({1280, 1024});
    // With the letterbox on, this window would get y = 152 and a height of 720, as in the cases
    // above.
    bed.graphics().keepAspect = false;

    bed.frame();

    const DEVizedu2::Viewport& viewport = *bed.graphics().viewport;
    EXPECT_EQ(viewport.y, 0.0f);
    EXPECT_EQ(viewport.height, 1024.0f);
}

} // namespace
