// The first level on the program's GL device (SDL's offscreen driver) with the hero running, so that tiles,
// the parallax backdrop, objects, the HUD and the dust particles are all on screen: the same frame drawn with
// the device batching and drawing one mesh at a time is the same, pixel for pixel.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/UserInterfaceSystem.h"
#include "engine/core/Win32.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/VirtualRenderer.h"
#include "game/flow/level/GenericLevel.h"
#include "platform/sdl/GlDrawDevice.h"
#include "tests/support/sdl/CapturedGlCore.h"

namespace {

constexpr int Width = 640;
constexpr int Height = 360;
constexpr int KeyRight = 39; // "K_RIGHT"

TEST(GlBatchingLevelFrameTest, BatchedFrameOfTheFirstLevelIsTheUnbatchedOnePixelForPixel)
{
    testsupport::CapturedGlCore gl(Width, Height, "batching");
    ASSERT_TRUE(gl.started());
    auto* device = dynamic_cast<platform::sdl::GlDrawDevice*>(gl.glDevice);
    ASSERT_NE(device, nullptr);
    testsupport::FrameCapture* capture = gl.capture;
    DEVizedu2::Core& core = *gl.core;
    core.gameStateManager.setNextState(new ZarkinVask::Levels::GenericLevel("Resources/Levels/level1.qfl"));
    auto* userInterface =
        static_cast<DEVizedu2::UserInterfaceSystem*>(core.getSystem(DEVizedu2::SystemType::Interface));
    for (int frame = 0; frame < 150; ++frame) {
        core.step(1.0f / 60.0f);
        if (frame == 90) {
            userInterface->window->handleMessage({platform::MessageKind::KeyDown, KeyRight});
        }
    }

    // The frame as the game left it, drawn again through the renderer, once each way.
    auto* graphics = static_cast<DEVizedu2::GraphicsSystem*>(core.getSystem(DEVizedu2::SystemType::Graphics));
    const DEVizedu2::DrawLists lists = graphics->drawLists();
    ASSERT_FALSE(graphics->particles.emitters.empty()) << "the running hero raises dust";
    auto draw = [&](bool batching) {
        device->setBatching(batching);
        graphics->renderer->render(lists);
        std::vector<std::array<int, 3>> pixels;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                pixels.push_back(capture->pixel(x, y));
        return pixels;
    };
    const auto batched = draw(true);
    EXPECT_TRUE(capture->savePng("build/frames/level1_batched.png"));
    const auto unbatched = draw(false);
    EXPECT_TRUE(capture->savePng("build/frames/level1_unbatched.png"));
    device->setBatching(true);
    userInterface->window->handleMessage({platform::MessageKind::KeyUp, KeyRight});

    int different = 0;
    int firstX = -1;
    int firstY = -1;
    for (std::size_t at = 0; at < batched.size(); ++at) {
        if (batched[at] != unbatched[at]) {
            if (different++ == 0) {
                firstX = static_cast<int>(at % Width);
                firstY = static_cast<int>(at / Width);
            }
        }
    }
    EXPECT_EQ(different, 0) << "the first at (" << firstX << ", " << firstY << ")";
    // A real picture, not an empty frame twice: the sky's top and the ground differ.
    EXPECT_NE(batched.front(), batched.back());
}

} // namespace
