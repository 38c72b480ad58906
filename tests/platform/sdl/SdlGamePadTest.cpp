/*
 * Attaches virtual controllers to SDL and checks both directions of SdlGamePad: buttons and axes
 * set on the controller come back through getState, and setVibration ends in the controller's
 * rumble callback, which records the call. The tests make the pad first, since VirtualController
 * does not start SDL itself. Locals die in reverse order, so a controller is also detached before
 * the pad goes.
 */
#include "platform/sdl/SdlGamePad.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace platform::sdl {
namespace {

// A controller made by SDL itself: its buttons and axes are numbered as SDL's controller buttons and axes, and
// its axes span the full range (a trigger's -32768..32767 reads as 0..32767).
class VirtualController {
public:
    VirtualController()
    {
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        description.name = "virtual pad";
        // SDL hands this pointer back to the callback, so the object must stay at its address
        // while it is attached.
        description.userdata = this;
        description.Rumble = [](void* self, Uint16 low, Uint16 high) {
            auto* controller = static_cast<VirtualController*>(self);
            ++controller->rumbles;
            controller->lowMotor = low;
            controller->highMotor = high;
            // 0 tells SDL that the rumble succeeded.
            return 0;
        };
        // A negative index means failure. The joystick then stays null and attached() is false,
        // which the tests assert before they press or move anything.
        device = SDL_JoystickAttachVirtualEx(&description);
        joystick = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
    }
    ~VirtualController()
    {
        if (joystick) {
            SDL_JoystickClose(joystick);
        }
        if (device >= 0) {
            SDL_JoystickDetachVirtual(device);
        }
    }

    [[nodiscard]] bool attached() const { return joystick != nullptr; }
    // SDL applies a virtual button or axis value at its next joystick update, so a test sees it
    // through a later getState.
    void press(SDL_GameControllerButton button) { SDL_JoystickSetVirtualButton(joystick, button, SDL_PRESSED); }
    void move(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick, axis, value); }

    int rumbles = 0;
    Uint16 lowMotor = 0;
    Uint16 highMotor = 0;

private:
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST(SdlGamePadTest, ReadsTheFirstControllerInThePadsTerms)
{
    SdlGamePad pad;
    PadState state;
    EXPECT_EQ(pad.getState(0, state), PadNotConnected);

    VirtualController controller;
    ASSERT_TRUE(controller.attached()) << SDL_GetError();
    ASSERT_EQ(pad.getState(0, state), PadSuccess);
    EXPECT_EQ(state.buttons, 0);
    EXPECT_EQ(state.leftY, 0);

    controller.press(SDL_CONTROLLER_BUTTON_A);
    controller.press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    controller.press(SDL_CONTROLLER_BUTTON_START);
    controller.press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    controller.move(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    controller.move(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    controller.move(SDL_CONTROLLER_AXIS_LEFTX, 12000);
    controller.move(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    controller.move(SDL_CONTROLLER_AXIS_RIGHTY, 32767);

    ASSERT_EQ(pad.getState(0, state), PadSuccess);
    EXPECT_EQ(state.buttons, PadButton::A | PadButton::DPadLeft | PadButton::Start | PadButton::RightShoulder);
    EXPECT_EQ(state.leftTrigger, 255);
    EXPECT_EQ(state.rightTrigger, 0);
    EXPECT_EQ(state.leftX, 12000);
    // The Y axes change sign. Negating -32768 gives 32768, one past the signed 16-bit range, so it
    // ends at 32767, while 32767 below becomes -32767.
    EXPECT_EQ(state.leftY, 32767) << "SDL's full up is the pad's full up";
    EXPECT_EQ(state.rightY, -32767);
    EXPECT_EQ(pad.getState(1, state), PadNotConnected) << "only pad 0 exists";
}

TEST(SdlGamePadTest, VibrationIsSentOnlyWhenItChanges)
{
    SdlGamePad pad;
    VirtualController controller;
    ASSERT_TRUE(controller.attached()) << SDL_GetError();
    PadState state;
    ASSERT_EQ(pad.getState(0, state), PadSuccess);

    pad.setVibration(0, 0, 0);
    EXPECT_EQ(controller.rumbles, 0) << "the motors are off already";
    pad.setVibration(0, 30000, 1000);
    pad.setVibration(0, 30000, 1000);
    EXPECT_EQ(controller.rumbles, 1);
    EXPECT_EQ(controller.lowMotor, 30000);
    EXPECT_EQ(controller.highMotor, 1000);
    pad.setVibration(0, 0, 0);
    pad.setVibration(0, 0, 0);
    // One call started the motors and one stopped them; the repeats of 30000/1000 and of 0/0 added
    // none.
    EXPECT_EQ(controller.rumbles, 2);
}

TEST(SdlGamePadTest, AControllerThatGoesAwayIsNotConnected)
{
    SdlGamePad pad;
    PadState state;
    {
        // The inner scope ends the controller's life, so the device vanishes after the pad has
        // already read from it.
        VirtualController controller;
        ASSERT_TRUE(controller.attached()) << SDL_GetError();
        ASSERT_EQ(pad.getState(0, state), PadSuccess);
    }
    EXPECT_EQ(pad.getState(0, state), PadNotConnected);

    // The same pad must pick up a new device after a loss, with Y alone pressed and nothing left
    // over from the first one.
    VirtualController another;
    ASSERT_TRUE(another.attached()) << SDL_GetError();
    another.press(SDL_CONTROLLER_BUTTON_Y);
    ASSERT_EQ(pad.getState(0, state), PadSuccess);
    EXPECT_EQ(state.buttons, PadButton::Y);
}

} // namespace
} // namespace platform::sdl
