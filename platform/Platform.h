#pragma once
// The bundle of backends the program runs on. The program's main builds the SDL bundle
// (platform/sdl/SdlPlatform.h), a test the headless one (platform/headless/HeadlessPlatform.h), and hands
// it to the engine as its module instance handle. The engine reaches the backends only through it.

#include <functional>
#include <memory>

#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/DrawDevice.h"
#include "platform/GamePad.h"
#include "platform/Shell.h"
#include "platform/Window.h"

namespace platform {

// Sees every window message first; true consumes it. Stands where the tweak-bar library hooked the
// window procedure; empty in the program.
using MessageFilter = std::function<bool(const WindowMessage&)>;

struct Bundle {
    std::unique_ptr<Window> window;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<GamePad> gamePad;
    std::unique_ptr<DrawDevice> drawDevice;
    std::unique_ptr<Audio> audio;
    MessageFilter tweakBarFilter;

    Bundle() = default;
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;
    // The draw device goes first, whatever the order of the members: its drawing context lives on the
    // window, which must still be there while the device lets go of it. The rest go in reverse order of
    // declaration.
    virtual ~Bundle();
};

// The bundle the running program uses; installed by the engine's root object when it is built from its
// settings, so code built before any system (timers, the frame limiter) reads the same clock.
void install(Bundle* bundle);
[[nodiscard]] Bundle& active();
[[nodiscard]] bool installed();

} // namespace platform
