#include "engine/graphics/DX9Renderer.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/TransformComponent.h"
#include "platform/sdl/GlDrawDevice.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

using DEVizedu2::TransformComponent;
using DEVizedu2::Objects::TexturedNode;

constexpr int Width = 64;
constexpr int Height = 36; // a 16:9 client: the letterbox fills it

// The program's GL device, keeping a copy of each frame just before it is shown.
class CapturingDevice : public platform::DrawDevice {
public:
    explicit CapturingDevice(std::unique_ptr<platform::DrawDevice> device) : device(std::move(device)) {}

    bool init(const platform::PresentSettings& settings) override { return device->init(settings); }
    [[nodiscard]] std::string lastError() const override { return device->lastError(); }
    void reset(const platform::PresentSettings& settings) override { device->reset(settings); }
    platform::MeshId createMesh(std::span<const platform::DrawVertex> vertices,
                                std::span<const std::uint16_t> indices) override
    {
        return device->createMesh(vertices, indices);
    }
    void destroyMesh(platform::MeshId mesh) override { device->destroyMesh(mesh); }
    platform::TextureLoad createTexture(const std::string& path) override { return device->createTexture(path); }
    void destroyTexture(platform::TextureId texture) override { device->destroyTexture(texture); }
    platform::EffectLoad createEffect(const std::string& path) override { return device->createEffect(path); }
    void destroyEffect(platform::EffectId effect) override { device->destroyEffect(effect); }
    int beginEffect(platform::EffectId effect, std::string_view technique) override
    {
        return device->beginEffect(effect, technique);
    }
    void beginPass(int pass) override { device->beginPass(pass); }
    void endPass() override { device->endPass(); }
    void endEffect() override { device->endEffect(); }
    void setMatrix(platform::EffectId effect, std::string_view name, std::span<const float, 16> values) override
    {
        device->setMatrix(effect, name, values);
    }
    void setFloats(platform::EffectId effect, std::string_view name, std::span<const float> values) override
    {
        device->setFloats(effect, name, values);
    }
    void setTexture(platform::EffectId effect, std::string_view name, platform::TextureId texture) override
    {
        device->setTexture(effect, name, texture);
    }
    void commitChanges(platform::EffectId effect) override { device->commitChanges(effect); }
    void clear(platform::Argb color) override { device->clear(color); }
    void setViewport(const platform::Rect& viewport) override { device->setViewport(viewport); }
    void drawMesh(platform::MeshId mesh) override { device->drawMesh(mesh); }
    void drawLines(std::span<const platform::LineVertex> vertices) override { device->drawLines(vertices); }
    void setWireframe(bool on) override { device->setWireframe(on); }
    void present() override
    {
        // The GL device holds the frame's last run of draws until it is shown; it is read before that.
        if (auto* gl = dynamic_cast<platform::sdl::GlDrawDevice*>(device.get()))
            gl->flush();
        frame.assign(static_cast<std::size_t>(Width * Height * 4), 0);
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
        device->present();
    }

    // The red, green and blue of the pixel at (x, y) from the top left of the last frame.
    [[nodiscard]] std::array<int, 3> pixel(int x, int y) const
    {
        const std::size_t at = static_cast<std::size_t>(((Height - 1 - y) * Width + x) * 4);
        return {frame[at], frame[at + 1], frame[at + 2]};
    }

    std::unique_ptr<platform::DrawDevice> device;
    std::vector<unsigned char> frame;
};

constexpr std::array<int, 3> Magenta{255, 0, 255};
constexpr std::array<int, 3> Black{0, 0, 0};
constexpr std::array<int, 3> Yellow{255, 255, 0};

// The error picture is a 64 x 64 checker of 16-texel squares, magenta at its top-left corner, in a yellow
// frame 4 texels wide.
TEST(RendererOnGlTest, DrawsTheWorldAndTheHudWhereTheRecorderSaysTheyGo)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    char program[] = "zarkinvask";
    char* arguments[] = {program, nullptr};
    std::unique_ptr<platform::Bundle> bundle = platform::sdl::makeSdlBundle(1, arguments);
    auto* capture = new CapturingDevice(std::move(bundle->drawDevice));
    bundle->drawDevice.reset(capture);
    {
        DEVizedu2::CoreSettings settings;
        settings.instance = bundle.get();
        settings.title = "renderer test";
        settings.fullScreen = false;
        settings.width = Width;
        settings.height = Height;
        DEVizedu2::Core core(settings);
        ASSERT_TRUE(core.windowCreated());
        core.start();

        // The whole view (1280 x 720 world units) shows the picture; the HUD's top-right quarter shows it again.
        TexturedNode::create("Resources/error.png", 1280.0f, 720.0f, true);
        TexturedNode* hud = TexturedNode::create("Resources/error.png", 640.0f, 360.0f, true);
        hud->getComponent<TransformComponent>()->position = {320.0f, 180.0f};
        auto* graphics = static_cast<DEVizedu2::GraphicsSystem*>(core.getSystem(DEVizedu2::SystemType::Graphics));
        graphics->removeComponent(hud->getComponent<DEVizedu2::GraphicsComponent>());
        graphics->addHudComponent(hud->getComponent<DEVizedu2::GraphicsComponent>());
        core.step(1.0f / 60.0f);
        core.step(1.0f / 60.0f);

        ASSERT_FALSE(capture->frame.empty());
        // The world, texel rows growing downward: (8, 7) magenta, (24, 7) black, (8, 23) black, (24, 23) magenta.
        EXPECT_EQ(capture->pixel(8, 4), Magenta);
        EXPECT_EQ(capture->pixel(24, 4), Black);
        EXPECT_EQ(capture->pixel(8, 13), Black);
        EXPECT_EQ(capture->pixel(24, 13), Magenta);
        // Near the top edge the world shows the yellow frame; the HUD quarter covers it with its own texel
        // (8, 7), magenta.
        EXPECT_EQ(capture->pixel(12, 0), Yellow);
        EXPECT_EQ(capture->pixel(36, 2), Magenta);
        core.shutdown();
    }
}

} // namespace
