#pragma once
// The bundle the program runs on: SDL2 window, events and game controller, SDL sound output, the monotonic
// clock and the POSIX shell. The window is not made yet: the engine calls create.

#include <memory>

#include "platform/Platform.h"

namespace platform::sdl {

[[nodiscard]] std::unique_ptr<Bundle> makeSdlBundle(int argc, char** argv);

} // namespace platform::sdl
