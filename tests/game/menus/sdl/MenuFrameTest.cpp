// The title screen, the yes/no dialog, the pause menu over a level, its options panel and a how-to-play page
// drawn on the program's SDL bundle and GL device (SDL's offscreen driver), at the two window sizes of the
// options panel, and saved as pictures under build/frames/ to be looked at.

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/GameStateManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TexturedNode.h"
#include "game/flow/level/GenericLevel.h"
#include "game/menus/ConfirmationMenu.h"
#include "game/menus/HowToPlayScreen.h"
#include "game/menus/OptionsLayer.h"
#include "game/menus/PauseLayer.h"
#include "game/menus/TitleScreen.h"
#include "platform/sdl/SdlPlatform.h"
#include "tests/support/FrameCapture.h"

namespace {

using namespace ZarkinVask;

struct WindowSize {
    int width;
    int height;
};

class MenuFrameTest : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        char program[] = "zarkinvask";
        char* arguments[] = {program, nullptr};
        bundle = platform::sdl::makeSdlBundle(1, arguments);
        capture = new testsupport::FrameCapture(std::move(bundle->drawDevice), GetParam().width, GetParam().height);
        bundle->drawDevice.reset(capture);
        DEVizedu2::CoreSettings settings;
        settings.instance = bundle.get();
        settings.title = "menu frames";
        settings.fullScreen = false;
        settings.width = GetParam().width;
        settings.height = GetParam().height;
        core = std::make_unique<DEVizedu2::Core>(settings);
        ASSERT_TRUE(core->windowCreated());
        core->start();
    }

    void TearDown() override
    {
        if (core) {
            core->shutdown();
        }
        core.reset();
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            core->step(1.0f / 60.0f);
        }
    }

    void enter(DEVizedu2::GameState* state)
    {
        core->gameStateManager.setNextState(state);
        frames(1);
    }

    template <class T>
    T* find()
    {
        for (const auto& [id, object] : core->objectFactory.objects) {
            if (auto* found = dynamic_cast<T*>(object)) {
                return found;
            }
        }
        return nullptr;
    }

    // Saves the frame as build/frames/menus_<name>_<width>x<height>.png.
    void save(const std::string& name)
    {
        const std::string file = "build/frames/menus_" + name + "_" + std::to_string(GetParam().width) + "x" +
                                 std::to_string(GetParam().height) + ".png";
        ASSERT_TRUE(capture->savePng(file)) << file;
    }

    // The letterbox is centred: a 16:9 picture whose top edge starts this many rows down.
    [[nodiscard]] int letterboxTop() const
    {
        const int pictureHeight = static_cast<int>(static_cast<float>(GetParam().width) * 0.5625f);
        return (GetParam().height - pictureHeight) / 2;
    }

    // A HUD point (1280 x 720 units, origin in the middle, y up) in pixels of the frame.
    [[nodiscard]] std::array<int, 3> hudPixel(float x, float y) const
    {
        const float scale = static_cast<float>(GetParam().width) / 1280.0f;
        const int px = static_cast<int>(static_cast<float>(GetParam().width) / 2.0f + x * scale);
        const int py = static_cast<int>(static_cast<float>(GetParam().height) / 2.0f - y * scale);
        return capture->pixel(px, py);
    }

    static bool isBlack(const std::array<int, 3>& colour) { return colour[0] + colour[1] + colour[2] < 12; }

    std::unique_ptr<platform::Bundle> bundle;
    testsupport::FrameCapture* capture = nullptr;
    std::unique_ptr<DEVizedu2::Core> core;
};

TEST_P(MenuFrameTest, TitleAndItsDialog)
{
    auto* title = new Menu::TitleScreen;
    enter(title);
    frames(60);
    save("title");
    EXPECT_FALSE(isBlack(hudPixel(0.0f, -170.0f))); // the New Game entry in the scroll's window
    EXPECT_FALSE(isBlack(hudPixel(-90.0f, 120.0f))); // the logo
    if (letterboxTop() > 0) {
        EXPECT_TRUE(isBlack(capture->pixel(GetParam().width / 2, letterboxTop() / 2)));
    }

    title->askQuit(nullptr);
    frames(45);
    save("dialog");
    EXPECT_FALSE(isBlack(hudPixel(0.0f, 40.0f)));
}

TEST_P(MenuFrameTest, PauseMenuOptionsAndHowToPlayOverALevel)
{
    enter(new Levels::GenericLevel("Resources/Levels/level1.qfl"));
    frames(90);
    auto* layer = find<Menu::PauseLayer>();
    ASSERT_NE(layer, nullptr);
    layer->open();
    frames(45);
    save("pause");
    EXPECT_FALSE(isBlack(hudPixel(0.0f, 135.0f)));

    layer->showOptions(nullptr);
    frames(45);
    save("options");
    EXPECT_FALSE(isBlack(hudPixel(0.0f, 0.0f)));

    layer->options->close(nullptr);
    frames(3);
    layer->showHowToPlay(nullptr);
    layer->howToPlay->nextPage();
    frames(30);
    save("howtoplay");
    EXPECT_FALSE(isBlack(hudPixel(0.0f, 150.0f)));
    layer->close();
    frames(1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuFrameTest, ::testing::Values(WindowSize{1280, 720}, WindowSize{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
