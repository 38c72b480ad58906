/*
 * Checks what the renderer sends to the draw device, using a test bed whose recorder keeps draws,
 * clears, device resets and presents. Tests place nodes or change the window, run whole frames and
 * then read the recorder. Positions are checked by putting a point of a drawn mesh through the
 * recorded transforms, where a clip value of 1 is the right or top edge of the view. Window and
 * console changes take effect while frames run, so tests run at least one frame before looking at
 * the result.
 */
#include "engine/graphics/DX9Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/EventAggregator.h"
#include "engine/core/Win32.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/graphics/ViewportResizeEvent.h"
#include "engine/objects/TransformComponent.h"
#include "tests/support/EventProbe.h"
#include "tests/support/GraphicsTestBed.h"

namespace {

using DEVizedu2::GraphicsComponent;
using DEVizedu2::TransformComponent;
using testsupport::clipPosition;
using testsupport::GraphicsTestBed;
using testsupport::GraphicsTestBedOptions;

// At camera zoom 1 on a 1280 x 720 client the view shows x from -640 to 640; culling keeps everything that
// reaches into -1280 to 1280 (and -720 to 720 in y).
struct CullCase {
    // The label names the test instance and is also what a failure prints, through PrintTo.
    const char* label;
    float x;
    float y;
    float width;
    bool flipX;
    bool drawn;
    friend void PrintTo(const CullCase& c, std::ostream* os) { *os << c.label; }
};

// Each case is a node 100 high with its centre at x and y, so its edges lie half its size away
// from that point.
class CullTest : public ::testing::TestWithParam<CullCase> {};

TEST_P(CullTest, DrawsWhatReachesIntoTwiceTheVisibleRectangle)
{
    const CullCase& c = GetParam();
    GraphicsTestBed bed;
    auto* node = bed.node("probe", 0.0f, c.x, c.y, c.width, 100.0f);
    // Mirroring must not change the bounds used for culling; the large mirrored case depends on
    // this.
    node->getComponent<GraphicsComponent>()->flipX = c.flipX;

    bed.frame();

    EXPECT_EQ(bed.drawnNodes().size(), c.drawn ? 1u : 0u);
}

// The limits follow from the half width of 50: at x 1329 the left edge is at 1279, inside 1280,
// and at 1331 it is at 1281, outside. At y 800 the lower edge is at 750, above 720, and at x -1400
// the right edge is at -1350.
INSTANTIATE_TEST_SUITE_P(
    Places, CullTest,
    ::testing::Values(CullCase{"onScreen", 0.0f, 0.0f, 100.0f, false, true},
                      CullCase{"offScreenButWithinTwice", 1000.0f, 0.0f, 100.0f, false, true},
                      CullCase{"leftEdgeJustInside", 1329.0f, 0.0f, 100.0f, false, true},
                      CullCase{"leftEdgeJustOutside", 1331.0f, 0.0f, 100.0f, false, false},
                      CullCase{"farLeft", -1400.0f, 0.0f, 100.0f, false, false},
                      CullCase{"aboveTwice", 0.0f, 800.0f, 100.0f, false, false},
                      // 3000 wide at x 2000: its left edge is at 500, on screen, mirrored or not.
                      CullCase{"largeOnScreen", 2000.0f, 0.0f, 3000.0f, false, true},
                      CullCase{"largeMirroredOnScreen", 2000.0f, 0.0f, 3000.0f, true, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DX9RendererTest, HudDrawablesAreNeverCulled)
{
    GraphicsTestBed bed;
    // At x 5000 a world node of this size would be culled, so the draw shows that the HUD skips
    // the test.
    auto* node = bed.node("hud", 0.0f, 5000.0f, 0.0f);
    bed.moveToHud(node);

    bed.frame();

    EXPECT_EQ(bed.drawnNodes().size(), 1u);
}

class HudUnitsTest : public ::testing::TestWithParam<std::pair<int, int>> {};

// HUD positions are in units of a 1280 x 720 screen centred on the origin, whatever the window's size.
TEST_P(HudUnitsTest, TheRightAndTopEdgesAreAt640And360)
{
    GraphicsTestBed bed({GetParam().first, GetParam().second});
    auto* node = bed.node("hud");
    bed.moveToHud(node);

    bed.frame();

    const auto draws = bed.meshDraws();
    ASSERT_EQ(draws.size(), 1u);
    // The point is given in the mesh's own space, and the node's scale of 100 turns 6.4 into 640
    // and 3.6 into 360.
    const auto [right, top] = clipPosition(draws[0], 0.5f * 1280.0f / 100.0f, 0.5f * 720.0f / 100.0f);
    EXPECT_NEAR(right, 1.0f, 1e-4f);
    EXPECT_NEAR(top, 1.0f, 1e-4f);
    const platform::EffectValue* ambient = draws[0].parameter("ambientLight");
    ASSERT_NE(ambient, nullptr);
    // HUD drawables get full ambient light.
    EXPECT_EQ(ambient->floats[0], 1.0f);
}

// The sizes include narrower and wider shapes than 16:9, where a HUD scaled by window pixels would
// miss the edges.
INSTANTIATE_TEST_SUITE_P(WindowSizes, HudUnitsTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{1280, 1024},
                                           std::pair{2560, 1080}, std::pair{800, 600}));

struct ZoomCase {
    float zoom;         // the level's zoom
    float visibleWidth; // world units across the viewport
};

class CameraZoomTest : public ::testing::TestWithParam<ZoomCase> {};

// The node has scale 1 and sits at the origin, so a point in its mesh space is also a world
// position. Half the visible width must then land on the right edge.
TEST_P(CameraZoomTest, TheViewShowsTheViewportWidthTimesTheScale)
{
    GraphicsTestBed bed;
    bed.graphics().zoom = GetParam().zoom;
    bed.node("world", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);

    bed.frame();

    ASSERT_EQ(bed.meshDraws().size(), 1u);
    const float halfSpan = GetParam().visibleWidth / 2.0f;
    EXPECT_NEAR(clipPosition(bed.meshDraws()[0], halfSpan, 0.0f).first, 1.0f, 1e-4f);
}

// Above 0 the width is divided by the zoom: 1280 / 2 is 640 and 1280 / 0.5 is 2560. At -1 the
// factor is 1 - (-1) = 2, which gives 2560 and avoids a division by zero or a mirrored view.
INSTANTIATE_TEST_SUITE_P(Zooms, CameraZoomTest,
                         ::testing::Values(ZoomCase{1.0f, 1280.0f}, ZoomCase{2.0f, 640.0f}, ZoomCase{0.5f, 2560.0f},
                                           // At 0 and below the view shrinks by 1 - zoom.
                                           ZoomCase{0.0f, 1280.0f}, ZoomCase{-1.0f, 2560.0f}));

TEST(DX9RendererTest, TheWorldIsDrawnAboutTheCameraWithTheLevelsAmbientLight)
{
    GraphicsTestBed bed;
    bed.renderer().setAmbientLight({0.5f, 0.25f, 1.0f, 1.0f});
    bed.graphics().camera->x = 300.0f;
    // The node is 640 to the right of the camera, half of the 1280 wide view, so its centre must
    // fall on the right edge.
    bed.node("world", 0.0f, 300.0f + 640.0f, 0.0f, 1.0f, 1.0f);

    bed.frame();

    const auto draws = bed.meshDraws();
    ASSERT_EQ(draws.size(), 1u);
    const auto& draw = draws[0];
    EXPECT_NEAR(clipPosition(draw, 0.0f, 0.0f).first, 1.0f, 1e-4f);
    EXPECT_EQ(draw.technique, "Technique0");
    EXPECT_EQ(draw.effectPath, "Resources/default.fx");
    // The second value is checked because 0.25 differs from the other channels, so swapped
    // channels would be noticed.
    EXPECT_EQ(draw.parameter("ambientLight")->floats[1], 0.25f);
}

// The list is declared before the probe that refers to it, and the bed before both, so they are
// destroyed in the safe order.
struct FullScreenSwitch {
    GraphicsTestBed bed;
    std::vector<testsupport::HeardEvent> heard;
    testsupport::EventProbe probe{"probe", heard};

    FullScreenSwitch() { probe.listen(DEVizedu2::ViewportResizeEventName); }
};

TEST(DX9RendererTest, GoingFullScreenResetsTheDeviceOnceToTheScreenAndPostsOneViewportResize)
{
    FullScreenSwitch test;
    // Runs two frames first and counts from there, so resets and events from the start-up are left
    // out.
    test.bed.frame();
    test.bed.frame();
    const std::size_t resetsBefore = test.bed.recorder().resets().size();
    const std::size_t heardBefore = test.heard.size();

    test.bed.game.win32().setFullScreen(true);
    // Runs more frames than the switch needs, so a reset or event repeated in later frames would
    // be counted.
    for (int frame = 0; frame < 4; ++frame) {
        test.bed.frame();
    }

    const auto& resets = test.bed.recorder().resets();
    ASSERT_EQ(resets.size(), resetsBefore + 1);
    EXPECT_TRUE(resets.back().fullScreen);
    EXPECT_EQ(resets.back().width, 1920);
    EXPECT_EQ(resets.back().height, 1080);
    EXPECT_EQ(test.heard.size(), heardBefore + 1);
    // The letterbox follows the new client area.
    EXPECT_FLOAT_EQ(test.bed.graphics().viewport->width, 1920.0f);
}

TEST(DX9RendererTest, TheViewportResizeEventCarriesTheClientSizeFromTheGraphicsSystem)
{
    GraphicsTestBed bed;
    const DEVizedu2::ViewportResizeEvent* seen = nullptr;
    std::vector<testsupport::HeardEvent> heard;
    testsupport::EventProbe probe("probe", heard);
    // The event's fields are read inside the listener. Afterwards the pointer is merely compared
    // with null, so nothing depends on how long the event lives. ASSERT_NE leaves just this
    // lambda, not the test.
    probe.onHear = [&](const DEVizedu2::Event* event) {
        seen = dynamic_cast<const DEVizedu2::ViewportResizeEvent*>(event);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->size.x, 1024.0f);
        EXPECT_EQ(seen->size.y, 768.0f);
        EXPECT_EQ(seen->sender, &bed.graphics());
    };
    probe.listen(DEVizedu2::ViewportResizeEventName);

    bed.resizeClient(1024, 768);
    bed.frame();
    bed.frame();

    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(bed.recorder().resets().back().width, 1024);
}

TEST(DX9RendererTest, ConsoleVsyncZeroSwitchesToImmediatePresentsAtTheNextFrame)
{
    GraphicsTestBed bed;
    bed.frame();
    const std::size_t resetsBefore = bed.recorder().resets().size();
    // The switch can be seen only if the device starts with vertical sync on.
    ASSERT_EQ(bed.recorder().swapInterval(), 1);

    DEVizedu2::postEvent(new DEVizedu2::ConsoleEvent("con_vsync", {"0"}));
    bed.frame();

    EXPECT_EQ(bed.recorder().swapInterval(), 0);
    // Changing the present interval costs one device reset.
    EXPECT_EQ(bed.recorder().resets().size(), resetsBefore + 1);
    EXPECT_FALSE(bed.renderer().getVSync());

    // The same value again changes nothing; a command without a word does nothing.
    DEVizedu2::postEvent(new DEVizedu2::ConsoleEvent("con_vsync", {"0"}));
    // The empty argument list must be noticed before its first word is read.
    DEVizedu2::postEvent(new DEVizedu2::ConsoleEvent("con_vsync", {}));
    bed.frame();
    EXPECT_EQ(bed.recorder().resets().size(), resetsBefore + 1);
}

TEST(DX9RendererTest, ConsoleFpsStoresTheValue)
{
    GraphicsTestBed bed;
    // A word that is not a number must leave the value at 0 and the flag off.
    DEVizedu2::postEvent(new DEVizedu2::ConsoleEvent("con_fps", {"zero"}));
    bed.frame();

    EXPECT_FALSE(bed.renderer().showFps);
    EXPECT_EQ(bed.renderer().fpsValue, 0);
}

TEST(DX9RendererTest, AnEmptyClientAreaDrawsNothingAndKeepsTheProjection)
{
    GraphicsTestBed bed;
    bed.node("world");
    bed.frame();
    const int presents = bed.recorder().presentCount();
    // Copied before the resize, to compare with the matrix after it.
    const DEVizedu2::Matrix4 projection = bed.renderer().projection;

    // A client area of zero, as with a minimised window, would make the projection divide by zero.
    // Both frames must therefore be skipped without a present.
    bed.resizeClient(0, 0);
    bed.frame();
    bed.frame();

    EXPECT_EQ(bed.recorder().presentCount(), presents);
    EXPECT_EQ(bed.renderer().projection.m, projection.m);
    for (float value : bed.renderer().projection.m) {
        EXPECT_TRUE(std::isfinite(value));
    }

    // The renderer must recover by itself: the first frame with a real size presents once and
    // draws the node again.
    bed.resizeClient(1280, 720);
    bed.frame();
    EXPECT_EQ(bed.recorder().presentCount(), presents + 1);
    EXPECT_EQ(bed.drawnNodes().size(), 1u);
}

TEST(DX9RendererTest, APausedRendererClearsAndPresentsButDrawsNoObject)
{
    GraphicsTestBed bed;
    bed.node("world");
    bed.renderer().setPaused(true);

    bed.frame();

    EXPECT_TRUE(bed.meshDraws().empty());
    // Both clears are still recorded, so a paused frame does not leave old picture contents
    // behind.
    EXPECT_EQ(bed.recorder().frames().back().clears.size(), 2u);
}

TEST(DX9RendererTest, DebugLinesAreDrawnWithTheViewProjectionAndEmptiedAfterTheFrame)
{
    GraphicsTestBed bed;
    DEVizedu2::DebugLineBuffer& lines = *bed.graphics().debugLines;
    // No node is added, so the lines are the one draw expected in the frame.
    lines.addLine({0.0f, 0.0f, DEVizedu2::DebugLineDepth, 0xFFFF0000}, {10.0f, 0.0f, DEVizedu2::DebugLineDepth, 0xFFFF0000});

    bed.frame();

    const auto& draws = bed.recorder().frames().back().draws;
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, platform::headless::RecordedDraw::Kind::Lines);
    // One line is two vertices.
    EXPECT_EQ(draws[0].lines.size(), 2u);
    EXPECT_EQ(draws[0].effectPath, "Resources/debug.fx");
    // The buffer is emptied once drawn; otherwise lines added each frame would pile up.
    EXPECT_EQ(lines.lineCount, 0);
    EXPECT_TRUE(lines.vertices.empty());
}

TEST(DX9RendererTest, TheDeviceIsUsedByTheRulesOfTheDrawDevice)
{
    GraphicsTestBed bed;
    // A world node, a HUD node and a debug line take the three drawing paths through one frame.
    // The second frame repeats it with the line buffer empty.
    bed.node("a");
    bed.moveToHud(bed.node("b"));
    bed.graphics().debugLines->addLine({}, {1.0f, 1.0f, 0.0f, 0xFFFFFFFF});
    bed.frame();
    bed.frame();

    // The message is evaluated only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(bed.recorder().misuse().empty()) << bed.recorder().misuse().front();
}

} // namespace
