#pragma once
// The focus event the window posts when it gains or loses the keyboard focus or is activated.

#include "engine/core/Event.h"

namespace DEVizedu2 {

inline constexpr const char FocusEventName[] = "FocusEvent";

class Win32Event : public Event {
public:
    enum Kind : int {
        FocusGained = 0,
        FocusLost = 1,
        Activated = 2,
    };

    Win32Event(int kind, void* sender) : Event(FocusEventName, sender), kind(kind) {}

    int kind; // a Kind
};

} // namespace DEVizedu2
