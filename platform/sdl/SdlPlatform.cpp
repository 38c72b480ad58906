#include "platform/sdl/SdlPlatform.h"

#include "platform/sdl/GlDrawDevice.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlGamePad.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/shared/MonotonicClock.h"
#include "platform/shared/PosixShell.h"

namespace platform::sdl {

std::unique_ptr<Bundle> makeSdlBundle(int argc, char** argv)
{
    auto bundle = std::make_unique<Bundle>();
    auto window = std::make_unique<SdlWindow>();
    // The GL context goes on the native window once the engine has opened it; the bundle destroys the draw
    // device first, so the context is gone before its window.
    bundle->drawDevice = std::make_unique<GlDrawDevice>([native = window.get()] { return native->sdlWindow(); });
    bundle->window = std::move(window);
    bundle->clock = std::make_unique<MonotonicClock>();
    bundle->shell = std::make_unique<PosixShell>(argc, argv);
    bundle->gamePad = std::make_unique<SdlGamePad>();
    bundle->audio = std::make_unique<SdlAudio>(*bundle->clock);
    return bundle;
}

} // namespace platform::sdl
