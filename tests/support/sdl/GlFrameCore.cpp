/*
 * Sets up an offscreen core whose drawing passes through a frame capture, then advances it by hand
 * in fixed steps. Construction runs from bundle to capture to core, and destruction starts with
 * the core. Check windowCreated before entering a state, as the core is started only when its
 * window opened.
 */
#include "tests/support/sdl/GlFrameCore.h"

#include <SDL.h>

#include "engine/core/GameStateManager.h"
#include "platform/sdl/SdlPlatform.h"

namespace testsupport {

GlFrameCore::GlFrameCore(int width, int height)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    char program[] = "zarkinvask";
    char* arguments[] = {program, nullptr};
    bundle = platform::sdl::makeSdlBundle(1, arguments);
    capture = new FrameCapture(std::move(bundle->drawDevice), width, height);
    // The bundle owns the capture from here, and the capture owns the GL device; the member
    // pointer just observes.
    bundle->drawDevice.reset(capture);
    DEVizedu2::CoreSettings settings;
    settings.instance = bundle.get();
    settings.title = "frames";
    settings.fullScreen = false;
    settings.width = width;
    settings.height = height;
    engine = std::make_unique<DEVizedu2::Core>(settings);
    if (engine->windowCreated()) {
        engine->start();
    }
}

GlFrameCore::~GlFrameCore()
{
    if (engine && engine->windowCreated()) {
        engine->shutdown();
    }
    engine.reset();
}

bool GlFrameCore::windowCreated() const
{
    return engine && engine->windowCreated();
}

void GlFrameCore::enter(DEVizedu2::GameState* state)
{
    // Goes through the global state manager instance, and the single frame after it lets the
    // change take place.
    DEVizedu2::GameStateManager::instance->setNextState(state);
    frames(1);
}

void GlFrameCore::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        // The step is fixed, so 60 frames are one second of game time however long they take to
        // run. A count of zero or less runs none.
        engine->step(1.0f / 60.0f);
    }
}

} // namespace testsupport
