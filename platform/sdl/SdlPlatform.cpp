#include "platform/sdl/SdlPlatform.h"

#include "platform/sdl/SdlGamePad.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/shared/MonotonicClock.h"
#include "platform/shared/PosixShell.h"

namespace platform::sdl {

std::unique_ptr<Bundle> makeSdlBundle(int argc, char** argv)
{
    auto bundle = std::make_unique<Bundle>();
    bundle->window = std::make_unique<SdlWindow>();
    bundle->clock = std::make_unique<MonotonicClock>();
    bundle->shell = std::make_unique<PosixShell>(argc, argv);
    bundle->gamePad = std::make_unique<SdlGamePad>();
    return bundle;
}

} // namespace platform::sdl
