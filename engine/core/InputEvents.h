#pragma once
// Input events the input system posts; nothing in the engine listens to them, game screens may.

#include "engine/core/Event.h"

namespace DEVizedu2 {

inline constexpr const char KeyTriggeredEvent[] = "K_TRIGGERED";
inline constexpr const char KeyDownEvent[] = "K_DOWN";
inline constexpr const char KeyReleasedEvent[] = "K_RELEASED";
inline constexpr const char MouseTriggeredEvent[] = "M_TRIGGERED";
inline constexpr const char MouseDownEvent[] = "M_DOWN";
inline constexpr const char MouseReleasedEvent[] = "M_RELEASED";
inline constexpr const char MouseMoveEvent[] = "M_MOVE";
inline constexpr const char MouseWheelEvent[] = "M_WHEEL";
inline constexpr const char PadTriggeredEvent[] = "G_TRIGGERED";
inline constexpr const char PadDownEvent[] = "G_DOWN";
inline constexpr const char PadReleasedEvent[] = "G_RELEASED";

class KeyboardEvent : public Event {
public:
    KeyboardEvent(const char* name, void* sender, int key) : Event(name, sender), key(key) {}

    int key; // virtual-key code
};

class MouseEvent : public Event {
public:
    MouseEvent(const char* name, void* sender, int button, float x, float y, short wheel)
        : Event(name, sender), button(button), x(x), y(y), wheel(wheel)
    {
    }

    int button; // 0 to 4; 3 for "M_MOVE", 4 for "M_WHEEL"
    float x;    // client pixels
    float y;
    short wheel; // the wheel delta for "M_WHEEL", else 0
};

class GamePadEvent : public Event {
public:
    GamePadEvent(const char* name, void* sender, int pad, int input, float value)
        : Event(name, sender), pad(pad), input(input), value(value)
    {
    }

    int pad;     // always 0
    int input;   // pad input number, 0 to 23
    float value; // 0 for buttons; triggers 0..1; stick axes -1..1
};

} // namespace DEVizedu2
