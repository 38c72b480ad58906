#include "engine/graphics/DX9Renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/TransformComponent.h"
#include "tests/support/sdl/CapturedGlCore.h"

namespace {

using DEVizedu2::TransformComponent;
using DEVizedu2::Objects::TexturedNode;

constexpr int Width = 64;
constexpr int Height = 36; // a 16:9 client: the letterbox fills it

constexpr std::array<int, 3> Magenta{255, 0, 255};
constexpr std::array<int, 3> Black{0, 0, 0};
constexpr std::array<int, 3> Yellow{255, 255, 0};

// The error picture is a 64 x 64 checker of 16-texel squares, magenta at its top-left corner, in a yellow
// frame 4 texels wide.
TEST(RendererOnGlTest, DrawsTheWorldAndTheHudWhereTheRecorderSaysTheyGo)
{
    testsupport::CapturedGlCore gl(Width, Height, "renderer test");
    ASSERT_TRUE(gl.started());
    testsupport::FrameCapture* capture = gl.capture;
    DEVizedu2::Core& core = *gl.core;
    {

        // The whole view (1280 x 720 world units) shows the picture; the HUD's top-right quarter shows it again.
        TexturedNode::create("Resources/error.png", 1280.0f, 720.0f, true);
        TexturedNode* hud = TexturedNode::create("Resources/error.png", 640.0f, 360.0f, true);
        hud->getComponent<TransformComponent>()->position = {320.0f, 180.0f};
        auto* graphics = static_cast<DEVizedu2::GraphicsSystem*>(core.getSystem(DEVizedu2::SystemType::Graphics));
        graphics->removeComponent(hud->getComponent<DEVizedu2::GraphicsComponent>());
        graphics->addHudComponent(hud->getComponent<DEVizedu2::GraphicsComponent>());
        core.step(1.0f / 60.0f);
        core.step(1.0f / 60.0f);

        ASSERT_TRUE(capture->hasFrame());
        // The world, texel rows growing downward: (8, 7) magenta, (24, 7) black, (8, 23) black, (24, 23) magenta.
        EXPECT_EQ(capture->pixel(8, 4), Magenta);
        EXPECT_EQ(capture->pixel(24, 4), Black);
        EXPECT_EQ(capture->pixel(8, 13), Black);
        EXPECT_EQ(capture->pixel(24, 13), Magenta);
        // Near the top edge the world shows the yellow frame; the HUD quarter covers it with its own texel
        // (8, 7), magenta.
        EXPECT_EQ(capture->pixel(12, 0), Yellow);
        EXPECT_EQ(capture->pixel(36, 2), Magenta);
    }
}

} // namespace
