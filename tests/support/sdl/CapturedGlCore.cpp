/*
 * Brings up a core on an offscreen SDL bundle with a frame capture between the core and the GL
 * device, and takes it down again. The capture must be in place before the core is made on the
 * bundle.
 */
#include "tests/support/sdl/CapturedGlCore.h"

#include <SDL.h>

#include "platform/sdl/SdlPlatform.h"

namespace testsupport {

CapturedGlCore::CapturedGlCore(int width, int height, const char* title)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    char program[] = "zarkinvask";
    char* arguments[] = {program, nullptr};
    bundle = platform::sdl::makeSdlBundle(1, arguments);
    // Noted before the move below empties the bundle's pointer.
    glDevice = bundle->drawDevice.get();
    capture = new FrameCapture(std::move(bundle->drawDevice), width, height);
    bundle->drawDevice.reset(capture);
    DEVizedu2::CoreSettings settings;
    settings.instance = bundle.get();
    settings.title = title;
    settings.fullScreen = false;
    settings.width = width;
    settings.height = height;
    core = std::make_unique<DEVizedu2::Core>(settings);
    if (core->windowCreated()) {
        core->start();
    }
}

CapturedGlCore::~CapturedGlCore()
{
    // A core whose window did not open was not started here, so it skips shutdown.
    if (core->started) {
        core->shutdown();
    }
    // The core was given a raw pointer to the bundle, so it goes while the bundle still exists.
    core.reset();
}

} // namespace testsupport
