// Every level drawn on the OpenGL device (SDL's offscreen driver): a frame of its start and one of an
// obstacle on its way, saved as pictures under build/frames/levels/. The levels' starts look different:
// their mean colours lie apart. The mountain's lookout, a camera-lock area, frames the way down to the
// shrine with the level and its sky all over the picture, none of the black beyond them. Each frame is the
// same pixel for pixel when the draws made before opaque tiles fill the rows those cover too.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DX9Renderer.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/objects/TransformComponent.h"
#include "game/flow/level/GenericLevel.h"
#include "game/objects/HillCamera.h"
#include "game/player/hero/Zarkin.h"
#include "tests/scenarios/level/sdl/SdlGameCore.h"

namespace {

constexpr int Width = 960;
constexpr int Height = 540;
constexpr const char* FrameFolder = "build/frames/levels/";

struct LevelView {
    const char* name;
    const char* file;
    DEVizedu2::Vec2 obstacle; // where the hero is set down to show the obstacle
};

const std::vector<LevelView>& views()
{
    static const std::vector<LevelView> table = {
        {"level1", "Resources/Levels/level1.qfl", {3900.0f, -846.0f}},   // the crates at the cave's mouth
        {"level2", "Resources/Levels/level2.qfl", {1100.0f, -974.0f}},   // the balloon cliff
        {"level3", "Resources/Levels/level3.qfl", {3200.0f, -1678.0f}},  // down in the rocket chasm
        {"tutorial", "Resources/Levels/tutorial.qfl", {2560.0f, -846.0f}}, // the mesa the sticky ghost climbs
        {"final", "Resources/Levels/final.qfl", {1860.0f, -772.0f}},       // the rock that closes the pool
    };
    return table;
}

std::array<double, 3> meanColour(const testsupport::FrameCapture& frame)
{
    std::array<double, 3> sum{};
    int count = 0;
    for (int y = 0; y < Height; y += 8) {
        for (int x = 0; x < Width; x += 8) {
            const auto pixel = frame.pixel(x, y);
            for (int i = 0; i < 3; ++i) {
                sum[i] += pixel[i];
            }
            ++count;
        }
    }
    for (double& channel : sum) {
        channel /= count;
    }
    return sum;
}

// Draws the frame the game is at again, once as the game does and once with every draw filling all it
// touches, and expects the same pixels. True when the game's way had rows clipped away, so that the
// comparison showed something.
bool leftOutRowsChangeNothing(testsupport::SdlGameCore& game, const std::string& frameName)
{
    auto* graphics = DEVizedu2::Core::system<DEVizedu2::GraphicsSystem>();
    auto* renderer = graphics ? dynamic_cast<DEVizedu2::DX9Renderer*>(graphics->renderer) : nullptr;
    if (!renderer) {
        ADD_FAILURE() << "no renderer";
        return false;
    }
    const DEVizedu2::DrawLists lists = graphics->drawLists();
    auto draw = [&](bool leaveOut) {
        renderer->leaveOutCovered = leaveOut;
        renderer->render(lists);
        std::vector<std::array<int, 3>> all;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                all.push_back(game.frames().pixel(x, y));
        return all;
    };
    const auto leftOut = draw(true);
    const bool clipped = game.frames().clips() > 0;
    const auto whole = draw(false);
    renderer->leaveOutCovered = true;
    EXPECT_EQ(game.frames().clips(), 0) << frameName;
    int different = 0;
    std::size_t first = 0;
    for (std::size_t at = 0; at < leftOut.size(); ++at) {
        if (leftOut[at] != whole[at] && different++ == 0) {
            first = at;
        }
    }
    EXPECT_EQ(different, 0) << frameName << ": the first at (" << first % Width << ", " << first / Width << ")";
    return clipped;
}

TEST(LevelFramesTest, EachLevelsStartAndAnObstacleAreDrawnAndTheLevelsLookDifferent)
{
    std::filesystem::create_directories(FrameFolder);
    std::vector<std::array<double, 3>> starts;
    int clippedFrames = 0;
    testsupport::SdlGameCore game("level frames", Width, Height);
    DEVizedu2::Core& core = game.core();
    ASSERT_TRUE(core.windowCreated());
    core.start();
    for (const LevelView& view : views()) {
        core.gameStateManager.setNextState(new ZarkinVask::Levels::GenericLevel(view.file));
        game.steps(150); // past the fade-in from black
        const std::string start = std::string(FrameFolder) + view.name + "_start.png";
        ASSERT_TRUE(game.frames().savePng(start)) << start;
        starts.push_back(meanColour(game.frames()));
        clippedFrames += leftOutRowsChangeNothing(game, start) ? 1 : 0;

        ASSERT_NE(ZarkinVask::Zarkin::instance, nullptr) << view.name;
        ZarkinVask::Zarkin::instance->getComponent<DEVizedu2::TransformComponent>()->position = view.obstacle;
        game.steps(180);
        const std::string obstacle = std::string(FrameFolder) + view.name + "_obstacle.png";
        ASSERT_TRUE(game.frames().savePng(obstacle)) << obstacle;
        clippedFrames += leftOutRowsChangeNothing(game, obstacle) ? 1 : 0;
    }
    // Most views stand on ground that spans the screen.
    EXPECT_GE(clippedFrames, 5);
    for (size_t a = 0; a < starts.size(); ++a) {
        for (size_t b = a + 1; b < starts.size(); ++b) {
            double distance = 0.0;
            for (int i = 0; i < 3; ++i) {
                distance += (starts[a][i] - starts[b][i]) * (starts[a][i] - starts[b][i]);
            }
            EXPECT_GT(std::sqrt(distance), 20.0) << views()[a].name << " and " << views()[b].name;
        }
    }
}

TEST(LevelFramesTest, TheMountainsLookoutShowsTheWayDownWithNothingBeyondTheLevel)
{
    std::filesystem::create_directories(FrameFolder);
    testsupport::SdlGameCore game("level frames", Width, Height);
    DEVizedu2::Core& core = game.core();
    ASSERT_TRUE(core.windowCreated());
    core.start();
    core.gameStateManager.setNextState(new ZarkinVask::Levels::GenericLevel("Resources/Levels/level3.qfl"));
    game.steps(2);
    ASSERT_NE(ZarkinVask::Zarkin::instance, nullptr);
    // At the end of the summit ridge, inside the lookout's area, until the camera has made for its view.
    ZarkinVask::Zarkin::instance->getComponent<DEVizedu2::TransformComponent>()->position = {6040.0f, -334.0f};
    game.steps(420);
    const DEVizedu2::GraphicsSystem* graphics = DEVizedu2::Core::system<DEVizedu2::GraphicsSystem>();
    ASSERT_NE(graphics, nullptr);
    EXPECT_NEAR(graphics->zoom, ZarkinVask::HillCamera::FocusZoom, 0.01f);
    EXPECT_NEAR(graphics->camera->x, ZarkinVask::HillCamera::FocusX, 40.0f);
    EXPECT_NEAR(graphics->camera->y, ZarkinVask::HillCamera::FocusY, 40.0f);
    const std::string lookout = std::string(FrameFolder) + "level3_lookout.png";
    ASSERT_TRUE(game.frames().savePng(lookout)) << lookout;
    leftOutRowsChangeNothing(game, lookout);

    // Nothing is drawn black: what shows is terrain, sky or the objects, never the cleared screen.
    int black = 0;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const auto pixel = game.frames().pixel(x, y);
            black += pixel[0] < 4 && pixel[1] < 4 && pixel[2] < 4 ? 1 : 0;
        }
    }
    EXPECT_LT(black, Width * Height / 200) << lookout;
}

} // namespace
