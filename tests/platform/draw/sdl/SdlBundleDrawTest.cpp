#include "platform/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace platform::sdl {
namespace {

// The program's bundle draws on its own window: the device finds the native window when it is made, after
// the engine has opened the window, and not before.
TEST(SdlBundleDrawTest, DeviceTakesTheWindowOnceItIsOpen)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    char program[] = "zarkinvask";
    char* arguments[] = {program, nullptr};
    std::unique_ptr<Bundle> bundle = makeSdlBundle(1, arguments);
    ASSERT_NE(bundle->drawDevice, nullptr);

    EXPECT_FALSE(bundle->drawDevice->init({32, 32, false, true}));
    EXPECT_FALSE(bundle->drawDevice->lastError().empty());

    ASSERT_TRUE(bundle->window->create("draw test", false, 32, 32)) << bundle->window->lastError();
    ASSERT_TRUE(bundle->drawDevice->init({32, 32, false, true})) << bundle->drawDevice->lastError();
    bundle->drawDevice->clear(0xFF00FF00);
    const std::vector<std::uint8_t> rgba = bundle->drawDevice->readPixels({4, 4, 1, 1});
    ASSERT_EQ(rgba.size(), 4u);
    EXPECT_EQ(rgba[1], 255);
    EXPECT_EQ(rgba[0], 0);
    bundle->drawDevice->present();
}

} // namespace
} // namespace platform::sdl
