/*
 * Wraps the SDL bundle's draw device in a frame capture, builds the engine on that bundle, and
 * advances it by fixed time steps.
 */
#include "tests/scenarios/level/sdl/SdlGameCore.h"

#include <SDL.h>

#include "platform/sdl/SdlPlatform.h"

namespace testsupport {

namespace {
// A writable array, since argv entries are char* and a literal would not convert.
char program[] = "zarkinvask";
}

SdlGameCore::SdlGameCore(const char* title, int width, int height, DEVizedu2::GameState* firstState)
{
    // A hint gives way to the environment's SDL_VIDEODRIVER.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    char* arguments[] = {program, nullptr};
    bundle = platform::sdl::makeSdlBundle(1, arguments);
    // The capture takes over the device, then fills its slot, so the bundle owns both.
    capture = new FrameCapture(std::move(bundle->drawDevice), width, height);
    bundle->drawDevice.reset(capture);
    DEVizedu2::CoreSettings settings;
    settings.instance = bundle.get();
    settings.title = title;
    settings.fullScreen = false;
    settings.width = width;
    settings.height = height;
    settings.maxSoundChannels = 32;
    settings.firstState = firstState;
    engine = std::make_unique<DEVizedu2::Core>(settings);
}

SdlGameCore::~SdlGameCore()
{
    if (engine && engine->started) {
        engine->shutdown();
    }
    // The engine goes before the bundle it was given by raw pointer.
    engine.reset();
}

void SdlGameCore::steps(int count)
{
    for (int i = 0; i < count; ++i) {
        // Game time ignores the wall clock: 150 steps make 2.5 s.
        engine->step(1.0f / 60.0f);
    }
}

} // namespace testsupport
