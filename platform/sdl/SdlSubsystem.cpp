/*
 * Takes one hold on SDL subsystems and gives it back only if SDL granted it.
 */
#include "platform/sdl/SdlSubsystem.h"

namespace platform::sdl {

SdlSubsystem::SdlSubsystem(Uint32 subsystems) : flags(subsystems)
{
    initialised = SDL_InitSubSystem(flags) == 0;
    if (!initialised) {
        // Copied at once, since a later SDL error overwrites SDL's own text.
        failure = SDL_GetError();
    }
}

SdlSubsystem::~SdlSubsystem()
{
    if (initialised) {
        SDL_QuitSubSystem(flags);
    }
}

} // namespace platform::sdl
