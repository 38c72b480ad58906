#pragma once
// One hold on SDL subsystems: SDL_InitSubSystem when made, SDL_QuitSubSystem when gone. SDL counts the holds,
// so the window, the pad and the sound output each hold what they use, and SDL shuts a subsystem down only
// when its last holder is gone, in whatever order the backends are destroyed.

#include <SDL.h>

#include <string>

namespace platform::sdl {

class SdlSubsystem {
public:
    explicit SdlSubsystem(Uint32 flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    [[nodiscard]] bool ok() const { return initialised; }
    // SDL's reason when the subsystems did not start.
    [[nodiscard]] const std::string& error() const { return failure; }

private:
    Uint32 flags;
    bool initialised = false;
    std::string failure;
};

} // namespace platform::sdl
