/*
 * Turns raw keyboard, mouse and pad readings into per-update states and input events. The window's
 * queues and the pad record are first written into the state tables; update then compares each
 * state with its predecessor, posts an event for a press, a hold or a release, and shifts the
 * state along. Keys and pad inputs pass through a next field, while mouse buttons are written
 * straight to current. The tables are static, so the key queries work without an instance, but
 * they change their answers only when update runs.
 */
#include "engine/core/InputSystem.h"

#include <cstdint>

#include "engine/core/EventAggregator.h"
#include "engine/core/InputEvents.h"
#include "platform/Platform.h"

namespace DEVizedu2 {
namespace {

constexpr int Pad = 0;
// Full-scale readings: dividing by the first two brings triggers and sticks to about 1, and
// multiplying by the third turns a 0 to 1 strength into a motor speed.
constexpr float TriggerRange = 255.0f;
constexpr float StickRange = 32767.0f;
constexpr float MotorRange = 65535.0f;
constexpr int MouseMoveButton = 3;
constexpr int MouseWheelButton = 4;

// Buttons in the order of pad inputs 0 to 13.
constexpr std::uint16_t PadButtonBits[InputSystem::PadButtonInputCount] = {
    platform::PadButton::A,           platform::PadButton::B,         platform::PadButton::X,
    platform::PadButton::Y,           platform::PadButton::LeftShoulder, platform::PadButton::RightShoulder,
    platform::PadButton::DPadUp,      platform::PadButton::DPadDown,  platform::PadButton::DPadLeft,
    platform::PadButton::DPadRight,   platform::PadButton::LeftThumb, platform::PadButton::RightThumb,
    platform::PadButton::Start,       platform::PadButton::Back,
};

// These numbers index padStates and must agree with those in PadNameTable, where "X_LTRIG" is also
// 14.
enum PadInput : int {
    LeftTrigger = 14,
    RightTrigger = 15,
    LeftUp = 16,
    LeftDown = 17,
    LeftRight = 18,
    LeftLeft = 19,
    RightUp = 20,
    RightDown = 21,
    RightRight = 22,
    RightLeft = 23,
};

bool validKey(int code)
{
    return code >= 0 && code < InputSystem::KeyCount;
}

// A stick direction: on from `on`, kept on while at least `hold`; negative directions are mirrored.
unsigned char stickDirection(int value, int sign, unsigned char current, int on, int hold)
{
    // With a left-stick reading of -9000 and sign -1, pushed is 9000: a direction already down
    // stays down, since 9000 is at least 8849, but one that is up stays up, since 9000 is below
    // 9849. The gap stops a stick resting near the threshold from flickering.
    const int pushed = value * sign;
    return pushed >= (current == InputSystem::Down ? hold : on) ? InputSystem::Down : InputSystem::Up;
}

const char* transitionName(unsigned char from, unsigned char to, const char* triggered, const char* down,
                           const char* released)
{
    if (from == InputSystem::Up && to == InputSystem::Down) {
        return triggered;
    }
    if (from == InputSystem::Down && to == InputSystem::Down) {
        return down;
    }
    if (from == InputSystem::Down && to == InputSystem::Up) {
        return released;
    }
    // Up to up is no event; callers take null as nothing to post.
    return nullptr;
}

float lowHalf(int packed)
{
    // The 16-bit cast restores the sign: a low half of 0xFFFB becomes -5, not 65531.
    return static_cast<float>(static_cast<std::int16_t>(packed & 0xFFFF));
}

float highHalf(int packed)
{
    return static_cast<float>(static_cast<std::int16_t>((static_cast<std::uint32_t>(packed) >> 16) & 0xFFFF));
}

} // namespace

InputSystem::KeyState InputSystem::keyStates[KeyCount];
InputSystem::ButtonState InputSystem::mouseStates[MouseButtonCount];
short InputSystem::wheel = 0;
InputSystem::KeyState InputSystem::padStates[PadInputCount];
platform::PadState InputSystem::padRecord;
bool InputSystem::padConnected = false;
float InputSystem::vibrationTime = 0.0f;

InputSystem::InputSystem() : ISystem(Type), gamePad(platform::active().gamePad.get())
{
    // The tables are shared by all instances, so a newly built system clears what an earlier one
    // left behind.
    for (auto& state : keyStates) {
        state = {};
    }
    for (auto& state : mouseStates) {
        state = {};
    }
    for (auto& state : padStates) {
        state = {};
    }
    wheel = 0;
    padRecord = {};
    padConnected = false;
    vibrationTime = 0.0f;
}

bool InputSystem::isKeyTriggered(int code)
{
    // True for a single update after a press: the next shift sets previous to Down, and from then
    // on isKeyDown answers true instead.
    return validKey(code) && keyStates[code].current == Down && keyStates[code].previous == Up;
}

bool InputSystem::isKeyDown(int code)
{
    return validKey(code) && keyStates[code].current == Down && keyStates[code].previous == Down;
}

void InputSystem::readKeyQueues(const std::list<unsigned char>& keysDown, const std::list<unsigned char>& keysUp)
{
    // Only next is written, so nothing is visible to the queries until updateKeys shifts it. A key
    // keeps its state until an opposite code arrives, which is why a held key goes on posting
    // "K_DOWN". The codes are bytes and the table has 256 entries, so no range check is needed.
    for (unsigned char code : keysDown) {
        keyStates[code].next = Down;
    }
    for (unsigned char code : keysUp) {
        keyStates[code].next = Up;
    }
}

void InputSystem::readMouseQueues(const std::list<unsigned char>& buttonsDown,
                                  const std::list<unsigned char>& buttonsUp, short wheelDelta, int position)
{
    auto button = [](unsigned char code) {
        switch (code) {
        case 1: return 0;
        case 2: return 1;
        case 16: return 2;
        // Other codes give -1 and are skipped by both loops.
        default: return -1;
        }
    };
    for (unsigned char code : buttonsDown) {
        if (const int index = button(code); index >= 0) {
            mouseStates[index].current = Down;
        }
    }
    for (unsigned char code : buttonsUp) {
        if (const int index = button(code); index >= 0) {
            mouseStates[index].current = Up;
        }
    }
    mousePosition = position;
    wheel = wheelDelta;
}

void InputSystem::setPadVibration(int pad, float left, float right, float duration)
{
    if (gamePad) {
        // Strengths must lie within 0 to 1, or the product does not fit 16 bits; 0.5 gives 32767.
        gamePad->setVibration(pad, static_cast<std::uint16_t>(left * MotorRange),
                              static_cast<std::uint16_t>(right * MotorRange));
    }
    // The countdown belongs to pad 0 and starts only while it is connected.
    if (pad == Pad && padConnected) {
        vibrationTime = duration;
    }
}

void InputSystem::update(float dt)
{
    updatePad(dt);
    updateKeys();
    updateMouse();
}

void InputSystem::updatePad(float dt)
{
    if (!gamePad) {
        return;
    }
    const int result = gamePad->getState(Pad, padRecord);
    if (result == platform::PadSuccess) {
        padConnected = true;
        // Mapping has to come before posting: it fills next from the fresh record, and posting
        // then compares next with current and shifts both.
        mapPadRecord();
        postPadEvents();
        // With a duration of 0.5 and steps of 0.25, two updates bring the time to 0 and the third
        // sends the stop. While no time is left, the stop is sent again in every update that reads
        // the pad.
        if (vibrationTime > 0.0f) {
            vibrationTime -= dt;
        } else {
            setPadVibration(Pad, 0.0f, 0.0f, 0.0f);
        }
    } else if (result == platform::PadNotConnected) {
        padConnected = false;
    }
}

void InputSystem::mapPadRecord()
{
    for (int input = 0; input < PadButtonInputCount; ++input) {
        padStates[input].next = (padRecord.buttons & PadButtonBits[input]) ? Down : Up;
    }
    padStates[LeftTrigger].next = padRecord.leftTrigger >= TriggerThreshold ? Down : Up;
    padStates[RightTrigger].next = padRecord.rightTrigger >= TriggerThreshold ? Down : Up;

    struct Direction {
        int input;
        int value;
        int sign;
        int on;
        int hold;
    };
    // Each axis feeds two directions with opposite signs. The thresholds are positive, so opposite
    // directions are never down together.
    const Direction directions[] = {
        {LeftUp, padRecord.leftY, 1, LeftStickOn, LeftStickHold},
        {LeftDown, padRecord.leftY, -1, LeftStickOn, LeftStickHold},
        {LeftRight, padRecord.leftX, 1, LeftStickOn, LeftStickHold},
        {LeftLeft, padRecord.leftX, -1, LeftStickOn, LeftStickHold},
        {RightUp, padRecord.rightY, 1, RightStickOn, RightStickHold},
        {RightDown, padRecord.rightY, -1, RightStickOn, RightStickHold},
        {RightRight, padRecord.rightX, 1, RightStickOn, RightStickHold},
        {RightLeft, padRecord.rightX, -1, RightStickOn, RightStickHold},
    };
    for (const Direction& direction : directions) {
        // Reads current, which still holds the previous update's result, to choose between the on
        // and hold thresholds.
        padStates[direction.input].next =
            stickDirection(direction.value, direction.sign, padStates[direction.input].current, direction.on,
                           direction.hold);
    }
}

void InputSystem::postPadEvents()
{
    for (int input = 0; input < PadInputCount; ++input) {
        KeyState& state = padStates[input];
        float value = 0.0f;
        // Both directions of an axis report the signed axis value, not the size of the push: a
        // leftX of -16384 posts about -0.5 for LeftLeft. Buttons keep 0.
        switch (input) {
        case LeftTrigger: value = padRecord.leftTrigger / TriggerRange; break;
        case RightTrigger: value = padRecord.rightTrigger / TriggerRange; break;
        case LeftUp: case LeftDown: value = padRecord.leftY / StickRange; break;
        case LeftRight: case LeftLeft: value = padRecord.leftX / StickRange; break;
        case RightUp: case RightDown: value = padRecord.rightY / StickRange; break;
        case RightRight: case RightLeft: value = padRecord.rightX / StickRange; break;
        default: break;
        }
        if (const char* name =
                transitionName(state.current, state.next, PadTriggeredEvent, PadDownEvent, PadReleasedEvent)) {
            postEvent(new GamePadEvent(name, this, Pad, input, value));
        }
        state.previous = state.current;
        state.current = state.next;
    }
}

void InputSystem::updateKeys()
{
    // Code 255 is never shifted, so its current stays Up and the key queries never report it.
    for (int code = 0; code < ScannedKeyCount; ++code) {
        KeyState& state = keyStates[code];
        if (const char* name =
                transitionName(state.current, state.next, KeyTriggeredEvent, KeyDownEvent, KeyReleasedEvent)) {
            postEvent(new KeyboardEvent(name, this, code));
        }
        state.previous = state.current;
        state.current = state.next;
    }
}

void InputSystem::updateMouse()
{
    const float x = lowHalf(mousePosition);
    const float y = highHalf(mousePosition);
    for (int button = 0; button < MouseButtonCount; ++button) {
        ButtonState& state = mouseStates[button];
        // Buttons have no next, so the change is read from previous to current, and previous
        // catches up only after the comparison.
        if (const char* name = transitionName(state.previous, state.current, MouseTriggeredEvent, MouseDownEvent,
                                              MouseReleasedEvent)) {
            postEvent(new MouseEvent(name, this, button, x, y, 0));
        }
        state.previous = state.current;
    }
    // Comparing the packed value catches a change in either axis with one test, and several
    // sub-steps in a frame post the move once.
    if (mousePosition != lastMousePosition) {
        postEvent(new MouseEvent(MouseMoveEvent, this, MouseMoveButton, x, y, 0));
        lastMousePosition = mousePosition;
    }
    if (wheel != 0) {
        postEvent(new MouseEvent(MouseWheelEvent, this, MouseWheelButton, x, y, wheel));
    }
}

} // namespace DEVizedu2
