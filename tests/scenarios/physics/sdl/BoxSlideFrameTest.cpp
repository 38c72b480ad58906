// The crate scenario on the program's SDL bundle and GL device (SDL's offscreen driver), with the physics debug
// drawing on: a frame of the crate sliding down toward the pool, saved as a picture and read back by pixel.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Core.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/objects/TransformComponent.h"
#include "tests/support/LevelFileLoading.h"
#include "tests/support/sdl/CapturedGlCore.h"

namespace {

constexpr int Width = 960;
constexpr int Height = 540;
constexpr const char* FrameFile = "build/frames/physics_box_slide.png";

// The view is centred on (900, -400) and 1280 units wide, so a unit is 0.75 pixels.
int pixelX(float worldX)
{
    return static_cast<int>((worldX - 900.0f) * 0.75f + Width / 2.0f);
}

int pixelY(float worldY)
{
    return static_cast<int>(Height / 2.0f - (worldY + 400.0f) * 0.75f);
}

TEST(BoxSlideFrameTest, ShowsTheTilesTheCrateAndItsDebugLines)
{
    testsupport::CapturedGlCore gl(Width, Height, "crate scenario");
    ASSERT_TRUE(gl.started());
    testsupport::FrameCapture* capture = gl.capture;
    DEVizedu2::Core& core = *gl.core;
    {
        ASSERT_TRUE(testsupport::loadLevelFile(core, "tests/scenarios/physics/BoxSlide.qfl"));
        auto* graphics = static_cast<DEVizedu2::GraphicsSystem*>(core.getSystem(DEVizedu2::SystemType::Graphics));
        graphics->camera->x = 900.0f;
        graphics->camera->y = -400.0f;
        core.debugDraw = true;
        for (int frame = 0; frame < 60; ++frame) {
            core.step(1.0f / 60.0f);
        }
        ASSERT_TRUE(capture->savePng(FrameFile));

        const DEVizedu2::Vec2 crate =
            core.objectFactory.objects.begin()->second->getComponent<DEVizedu2::TransformComponent>()->position;
        // On the slope, short of the water.
        EXPECT_GT(crate.x, 1024.0f);
        EXPECT_LT(crate.x, 1152.0f);
        // Its collider's outline in the colour of colliders with a body, along the top edge.
        EXPECT_EQ(capture->pixel(pixelX(crate.x), pixelY(crate.y + 24.0f)), (std::array<int, 3>{255, 0, 0}));
        // The pool's water in the middle of its deep rows, and the empty sky above the left bank.
        const std::array<int, 3> water = capture->pixel(pixelX(860.0f), pixelY(-580.0f));
        EXPECT_GT(water[2], water[0] + 40);
        EXPECT_GT(water[2], water[1] + 20);
        const std::array<int, 3> sky = capture->pixel(pixelX(500.0f), pixelY(-100.0f));
        EXPECT_EQ(sky, (std::array<int, 3>{0, 0, 0}));
    }
}

} // namespace
