// A text queued through drawText on the program's GL device, saved as a picture and read back by pixel.

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/graphics/DX9Renderer.h"
#include "engine/graphics/GraphicsSystem.h"
#include "tests/support/sdl/GlFrameCore.h"

namespace {

constexpr int Width = 640;
constexpr int Height = 360;
constexpr const char* FrameFile = "build/frames/queued_text.png";

TEST(QueuedTextFrameTest, TheTextIsDrawnWhiteFromItsCornerOnTheFrame)
{
    testsupport::GlFrameCore gl(Width, Height);
    ASSERT_TRUE(gl.windowCreated());
    auto* graphics = static_cast<DEVizedu2::GraphicsSystem*>(gl.core().getSystem(DEVizedu2::SystemType::Graphics));
    ASSERT_NE(graphics, nullptr);
    graphics->renderer->drawText(40, 60, "Zarkin Vask: the Vask sounds!");
    graphics->renderer->drawText(40, 90, "HHHHHHHHHH");
    gl.frames(1);
    ASSERT_TRUE(gl.frame().savePng(FrameFile));

    // White in the middle of the bar of an H, dark left of the text and under its line box.
    int whiteInBar = 0;
    for (int x = 40; x < 180; ++x) {
        const std::array<int, 3> pixel = gl.frame().pixel(x, 100);
        if (pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200) {
            ++whiteInBar;
        }
    }
    EXPECT_GT(whiteInBar, 15);
    EXPECT_EQ(gl.frame().pixel(20, 100), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(gl.frame().pixel(100, 130), (std::array<int, 3>{0, 0, 0}));

    // Drawn once: the next frame has no text.
    gl.frames(1);
    EXPECT_EQ(gl.frame().pixel(60, 100), (std::array<int, 3>{0, 0, 0}));
}

} // namespace
