// The level's HUD on the program's SDL bundle and GL device (SDL's offscreen driver), with a ghost of every
// kind in the five slots and the marker on one of them, over an empty black level: the frame is saved as a
// picture and read back by pixel. The window is taller than 16:9, so the view is letterboxed in it, one pixel
// per HUD unit.

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/objects/TransformComponent.h"
#include "engine/graphics/Camera.h"
#include "game/flow/level/GenericLevel.h"
#include "game/player/ghosts/BaseGhost.h"
#include "game/player/hero/Zarkin.h"
#include "platform/sdl/SdlPlatform.h"
#include "tests/support/FrameCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using ZarkinVask::GhostKind;

// A ghost that only fills a slot: the HUD shows the kind and counts the ghosts.
class SlotGhost : public ZarkinVask::BaseGhost {
public:
    explicit SlotGhost(GhostKind ghostKind) { kind = ghostKind; }
};

// Where a HUD point (1280 × 720 units, the origin at the centre, y up) lands in the frame.
struct View {
    float x, y, width, height;
    [[nodiscard]] int column(float hudX) const { return static_cast<int>(x + (hudX + 640.0f) * width / 1280.0f); }
    [[nodiscard]] int row(float hudY) const { return static_cast<int>(y + (360.0f - hudY) * height / 720.0f); }
};

bool near(const std::array<int, 3>& a, const std::array<int, 3>& b)
{
    for (int i = 0; i < 3; ++i) {
        if (std::abs(a[i] - b[i]) > 3) {
            return false;
        }
    }
    return true;
}

constexpr struct {
    int width = 1280;
    int height = 800;
    const char* frameFile = "build/frames/level_hud.png";
} window;

TEST(LevelHUDFrameTest, AllFiveSlotsAndTheCounterAreWhollyOnScreen)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    char program[] = "zarkinvask";
    char* arguments[] = {program, nullptr};
    std::unique_ptr<platform::Bundle> bundle = platform::sdl::makeSdlBundle(1, arguments);
    auto* capture = new testsupport::FrameCapture(std::move(bundle->drawDevice), window.width, window.height);
    bundle->drawDevice.reset(capture);
    testsupport::TempFolder folder;
    // Only the hero, held still in an empty sky, so everything but the HUD is black.
    const std::string level = folder.write("hud.qfl", R"({"Objects": [{"Type": "Resources/Zarkin/Zarkin.qfo",
        "Instances": [{"Transform": {"Position": {"x": 0, "y": 0}}}]}]})");
    std::vector<std::unique_ptr<SlotGhost>> ghosts;
    {
        DEVizedu2::CoreSettings settings;
        settings.instance = bundle.get();
        settings.title = "level HUD";
        settings.fullScreen = false;
        settings.width = window.width;
        settings.height = window.height;
        DEVizedu2::Core core(settings);
        ASSERT_TRUE(core.windowCreated());
        core.start();
        core.gameStateManager.setNextState(new ZarkinVask::Levels::GenericLevel(level));
        core.step(1.0f / 60.0f);
        ZarkinVask::Zarkin* hero = ZarkinVask::Zarkin::instance;
        ASSERT_NE(hero, nullptr);
        hero->inventoryControls = true;
        for (const GhostKind kind : {GhostKind::Sticky, GhostKind::Bomb, GhostKind::Rocket, GhostKind::Turtle,
                                     GhostKind::Balloon}) {
            ghosts.push_back(std::make_unique<SlotGhost>(kind));
            hero->addGhost(ghosts.back().get());
        }
        hero->selectedSlot = 0;
        // The icons fly in, the marker eases over, the level fades in; the hero floats where he was put.
        for (int frame = 0; frame < 180; ++frame) {
            hero->getComponent<DEVizedu2::TransformComponent>()->position = {0.0f, 0.0f};
            core.step(1.0f / 60.0f);
        }
        ASSERT_TRUE(capture->savePng(window.frameFile));

        const DEVizedu2::Viewport& shown =
            *static_cast<DEVizedu2::GraphicsSystem*>(core.getSystem(DEVizedu2::SystemType::Graphics))->viewport;
        const View view{shown.x, shown.y, shown.width, shown.height};
        const auto at = [&](float hudX, float hudY) { return capture->pixel(view.column(hudX), view.row(hudY)); };

        // Along the bottom edge, the left edge and the right edge of the view only the dim strip shows: no
        // icon, ring or digit reaches an edge.
        const std::array<int, 3> strip = at(0.0f, -359.5f);
        EXPECT_TRUE(near(strip, at(0.0f, -300.0f))) << "the strip's colour, over black";
        for (float x = -639.5f; x < 640.0f; x += 1.0f) {
            ASSERT_TRUE(near(at(x, -359.5f), strip)) << "bottom edge at x " << x;
        }
        for (float y = -359.5f; y < -300.0f; y += 1.0f) {
            ASSERT_TRUE(near(at(-639.5f, y), strip)) << "left edge at y " << y;
            ASSERT_TRUE(near(at(639.5f, y), strip)) << "right edge at y " << y;
        }
        // Each slot shows its icon, and the counter its icon, in the strip.
        for (int slot = 0; slot < 5; ++slot) {
            bool drawn = false;
            for (float dy = -16.0f; dy <= 16.0f && !drawn; dy += 2.0f) {
                for (float dx = -16.0f; dx <= 16.0f && !drawn; dx += 2.0f) {
                    drawn = !near(at(-592.0f + 72.0f * static_cast<float>(slot) + dx, -328.0f + dy), strip);
                }
            }
            EXPECT_TRUE(drawn) << "slot " << slot;
        }
        EXPECT_FALSE(near(at(580.0f, -330.0f), strip)) << "the collectable icon";
        // The marker's golden ring around slot 0, above its icon.
        bool ring = false;
        for (float dy = 20.0f; dy <= 40.0f && !ring; dy += 0.5f) {
            const std::array<int, 3> p = at(-592.0f, -328.0f + dy);
            ring = p[0] > 180 && p[1] > 140 && p[2] < 140;
        }
        EXPECT_TRUE(ring);
        // The view fills the width, with bars above and below it, in which nothing is drawn.
        EXPECT_FLOAT_EQ(view.width, 1280.0f);
        EXPECT_FLOAT_EQ(view.y, 40.0f);
        for (const int x : {10, 100, 300, 1200}) {
            EXPECT_EQ(capture->pixel(x, 760), (std::array<int, 3>{0, 0, 0}));
            EXPECT_EQ(capture->pixel(x, 39), (std::array<int, 3>{0, 0, 0}));
        }
        core.shutdown();
    }
}

} // namespace
