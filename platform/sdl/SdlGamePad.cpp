/*
 * Reads one game controller through SDL into a PadState and sends motor speeds back to it. A
 * getState call for pad 0 first runs refresh, which updates SDL, drops a detached controller and
 * looks for another, so reading the pad is also what finds a newly connected one. setVibration
 * does no such search: it uses the controller that the last read left open, and does nothing if
 * there is none. The speeds SDL last accepted are remembered to avoid sending them again, and
 * closing the controller clears them.
 */
#include "platform/sdl/SdlGamePad.h"

#include <utility>

namespace platform::sdl {
namespace {

constexpr Uint32 RumbleForever = 0xFFFFFFFF; // SDL holds it as long as it can; the next change replaces it
constexpr int SdlTriggerMax = 32767;
constexpr int PadTriggerMax = 255;

constexpr std::pair<SDL_GameControllerButton, std::uint16_t> ButtonBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DPadRight},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftThumb},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightThumb},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_X, PadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
};

std::uint8_t triggerValue(Sint16 axis)
{
    if (axis <= 0) {
        return 0;
    }
    // Adding half the divisor rounds to the nearest step instead of down: 16384 gives (4177920 +
    // 16383) / 32767 = 128, and 32767 gives 255.
    return static_cast<std::uint8_t>((axis * PadTriggerMax + SdlTriggerMax / 2) / SdlTriggerMax);
}

// SDL's sticks grow downwards, the pad's upwards.
std::int16_t upwards(Sint16 axis)
{
    // Negating -32768 gives 32768, one more than 16 bits can hold, so that end is cut to 32767.
    return axis == -32768 ? std::int16_t{32767} : static_cast<std::int16_t>(-axis);
}

} // namespace

SdlGamePad::SdlGamePad() = default;

SdlGamePad::~SdlGamePad()
{
    close();
}

void SdlGamePad::close()
{
    if (controller) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    // The next controller has been sent nothing yet. With the old speeds kept here, setVibration
    // would take an equal request as already sent and skip it.
    sentLeftMotor = 0;
    sentRightMotor = 0;
}

bool SdlGamePad::refresh()
{
    if (!subsystem.ok()) {
        return false;
    }
    SDL_GameControllerUpdate();
    // A detached controller keeps a non-null handle, so it has to be closed here before the search
    // below can open a replacement in the same call.
    if (controller && !SDL_GameControllerGetAttached(controller)) {
        close();
    }
    if (!controller) {
        const int devices = SDL_NumJoysticks();
        // The device list also holds joysticks SDL has no controller mapping for. If opening one
        // fails, controller stays null and the loop tries the next.
        for (int device = 0; device < devices && !controller; ++device) {
            if (SDL_IsGameController(device)) {
                controller = SDL_GameControllerOpen(device);
            }
        }
    }
    return controller != nullptr;
}

int SdlGamePad::getState(int pad, PadState& state)
{
    if (pad != 0 || !refresh()) {
        return PadNotConnected;
    }
    // Filled apart from the caller's state, which stays untouched when no pad is connected.
    PadState read;
    for (const auto& [button, bit] : ButtonBits) {
        if (SDL_GameControllerGetButton(controller, button)) {
            read.buttons |= bit;
        }
    }
    read.leftTrigger = triggerValue(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    read.rightTrigger = triggerValue(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    read.leftX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    read.leftY = upwards(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
    read.rightX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX);
    read.rightY = upwards(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY));
    state = read;
    return PadSuccess;
}

void SdlGamePad::setVibration(int pad, std::uint16_t leftMotor, std::uint16_t rightMotor)
{
    if (pad != 0 || !controller || (leftMotor == sentLeftMotor && rightMotor == sentRightMotor)) {
        return;
    }
    // The left motor is the heavy, low-frequency one.
    if (SDL_GameControllerRumble(controller, leftMotor, rightMotor, RumbleForever) == 0) {
        // Remembered only once SDL has accepted them, so a refused request is tried again on the
        // next call.
        sentLeftMotor = leftMotor;
        sentRightMotor = rightMotor;
    }
}

} // namespace platform::sdl
