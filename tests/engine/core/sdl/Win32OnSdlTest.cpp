// The window class on the real SDL window (SDL's offscreen driver): full screen switched on and off at run
// time and the client area resized in place, each change marking the window resized. (The offscreen driver
// keeps no frame, so whether the window is framed is checked on the headless window.)

#include "engine/core/Win32.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/Platform.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlWindow.h"

namespace {

std::vector<int> clientOf(SDL_Window* window)
{
    std::vector<int> values(4);
    SDL_GetWindowPosition(window, &values[0], &values[1]);
    SDL_GetWindowSize(window, &values[2], &values[3]);
    return values;
}

std::vector<int> rectOf(const platform::Rect& rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}

TEST(Win32OnSdlTest, FullScreenSwitchesAtRunTimeAndClientSizesKeepTheTopLeftCorner)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    char name[] = "zarkinvask";
    char* argv[] = {name, nullptr};
    const std::unique_ptr<platform::Bundle> bundle = platform::sdl::makeSdlBundle(1, argv);
    DEVizedu2::Win32 window("Zarkin Vask", bundle.get(), true, 1225, 720);
    ASSERT_NE(window.handle, nullptr);
    auto* sdl = dynamic_cast<platform::sdl::SdlWindow*>(window.handle);
    ASSERT_NE(sdl, nullptr);
    const platform::Size screen = sdl->screenSize();
    EXPECT_EQ(clientOf(sdl->sdlWindow()), (std::vector<int>{0, 0, screen.width, screen.height}));

    struct Step {
        const char* label;
        bool fullScreen;            // setFullScreen with this, unless a size is given
        int width = 0;              // setClientSize with this size when not 0
        int height = 0;
        std::vector<int> client;    // position and size afterwards
    };
    const std::vector<Step> steps{
        {"windowed", false, 0, 0, {0, 0, 800, 600}},
        {"wide", false, 1225, 720, {0, 0, 1225, 720}},
        {"fourByThree", false, 1024, 768, {0, 0, 1024, 768}},
        {"fullScreenAgain", true, 0, 0, {0, 0, screen.width, screen.height}},
        {"windowedRemembersTheSize", false, 0, 0, {0, 0, 1024, 768}},
    };
    for (const Step& step : steps) {
        window.resized = false;
        if (step.width > 0) {
            window.setClientSize(step.width, step.height);
        } else {
            window.setFullScreen(step.fullScreen);
        }
        EXPECT_TRUE(window.resized) << step.label;
        EXPECT_EQ(rectOf(sdl->windowRect()), step.client) << step.label;
        EXPECT_EQ(clientOf(sdl->sdlWindow()), step.client) << step.label;
    }
}

} // namespace
