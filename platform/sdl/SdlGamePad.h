#pragma once
// Pad 0 is the first game controller SDL knows. The window's pump takes every SDL event, so controllers
// coming and going are found by looking at SDL's device list on each read, not from its events.

#include <SDL.h>

#include <cstdint>

#include "platform/GamePad.h"
#include "platform/sdl/SdlSubsystem.h"

namespace platform::sdl {

class SdlGamePad : public GamePad {
public:
    SdlGamePad();
    ~SdlGamePad() override;
    SdlGamePad(const SdlGamePad&) = delete;
    SdlGamePad& operator=(const SdlGamePad&) = delete;

    int getState(int pad, PadState& state) override;
    // Sent to the controller only when the speeds differ from the last ones sent.
    void setVibration(int pad, std::uint16_t leftMotor, std::uint16_t rightMotor) override;

private:
    // Drops a controller that went away and opens the first one present when none is open.
    bool refresh();
    void close();

    SdlSubsystem subsystem{SDL_INIT_GAMECONTROLLER};
    SDL_GameController* controller = nullptr;
    std::uint16_t sentLeftMotor = 0;
    std::uint16_t sentRightMotor = 0;
};

} // namespace platform::sdl
