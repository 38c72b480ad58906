#pragma once
// SDL's key positions in the window messages' virtual-key codes (US layout positions).

#include <SDL.h>

#include <cstdint>

namespace platform::sdl {

namespace VirtualKey {
enum : std::uint8_t {
    None = 0,
    Backspace = 8, Tab = 9, Clear = 12, Enter = 13, Shift = 16, Control = 17, Alt = 18, Pause = 19, Caps = 20,
    Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36,
    Left = 37, Up = 38, Right = 39, Down = 40, Select = 41, PrintScreen = 44, Insert = 45, Delete = 46,
    Digit0 = 48, LetterA = 65, Numpad0 = 96, NumpadMultiply = 106, NumpadAdd = 107, NumpadSubtract = 109,
    NumpadDecimal = 110, NumpadDivide = 111, F1 = 112, F4 = 115, F10 = 121, NumLock = 144, ScrollLock = 145,
    NumpadEqual = 146,
    Semicolon = 186, Plus = 187, Comma = 188, Minus = 189, Period = 190, Slash = 191, Grave = 192,
    LeftBracket = 219, Backslash = 220, RightBracket = 221, Quote = 222,
};
}

// The code of the key at this position, None for keys that have no virtual-key code. The keypad's digits and
// point give their numpad codes while NumLock is on (KMOD_NUM) and their navigation codes while it is off.
[[nodiscard]] std::uint8_t virtualKeyFor(SDL_Scancode scancode, Uint16 modifiers);

} // namespace platform::sdl
