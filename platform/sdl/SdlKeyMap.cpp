/*
 * Turns an SDL key position into a virtual-key code. Letters, digits, function keys and the keypad
 * form runs, so their codes come from the offset within the run; the remaining keys are looked up
 * one by one in a table. Nothing is kept between calls, and the NumLock bit is the one modifier
 * that changes the result.
 */
#include "platform/sdl/SdlKeyMap.h"

#include <array>
#include <utility>

namespace platform::sdl {
namespace {

using Code = std::uint8_t;

// The keypad from 1 to 9, then 0, then the point, as SDL numbers them.
constexpr std::array<Code, 11> KeypadNumLockOn = {
    VirtualKey::Numpad0 + 1, VirtualKey::Numpad0 + 2, VirtualKey::Numpad0 + 3, VirtualKey::Numpad0 + 4,
    VirtualKey::Numpad0 + 5, VirtualKey::Numpad0 + 6, VirtualKey::Numpad0 + 7, VirtualKey::Numpad0 + 8,
    VirtualKey::Numpad0 + 9, VirtualKey::Numpad0, VirtualKey::NumpadDecimal,
};
// Same key order as KeypadNumLockOn, because one index serves both tables: index 4 is keypad 5,
// which gives Numpad0 + 5 with NumLock on and Clear with it off.
constexpr std::array<Code, 11> KeypadNumLockOff = {
    VirtualKey::End, VirtualKey::Down, VirtualKey::PageDown, VirtualKey::Left, VirtualKey::Clear,
    VirtualKey::Right, VirtualKey::Home, VirtualKey::Up, VirtualKey::PageUp, VirtualKey::Insert,
    VirtualKey::Delete,
};

// Searched from the top by virtualKeyFor. Left and right Control, Shift and Alt share one code, as
// do the two Enter keys, so the result does not tell which of them was pressed.
constexpr std::pair<SDL_Scancode, Code> SingleKeys[] = {
    {SDL_SCANCODE_RETURN, VirtualKey::Enter},
    {SDL_SCANCODE_KP_ENTER, VirtualKey::Enter},
    {SDL_SCANCODE_ESCAPE, VirtualKey::Escape},
    {SDL_SCANCODE_BACKSPACE, VirtualKey::Backspace},
    {SDL_SCANCODE_TAB, VirtualKey::Tab},
    {SDL_SCANCODE_SPACE, VirtualKey::Space},
    {SDL_SCANCODE_MINUS, VirtualKey::Minus},
    {SDL_SCANCODE_EQUALS, VirtualKey::Plus},
    {SDL_SCANCODE_LEFTBRACKET, VirtualKey::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, VirtualKey::RightBracket},
    {SDL_SCANCODE_BACKSLASH, VirtualKey::Backslash},
    {SDL_SCANCODE_SEMICOLON, VirtualKey::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, VirtualKey::Quote},
    {SDL_SCANCODE_GRAVE, VirtualKey::Grave},
    {SDL_SCANCODE_COMMA, VirtualKey::Comma},
    {SDL_SCANCODE_PERIOD, VirtualKey::Period},
    {SDL_SCANCODE_SLASH, VirtualKey::Slash},
    {SDL_SCANCODE_CAPSLOCK, VirtualKey::Caps},
    {SDL_SCANCODE_PRINTSCREEN, VirtualKey::PrintScreen},
    {SDL_SCANCODE_SCROLLLOCK, VirtualKey::ScrollLock},
    {SDL_SCANCODE_PAUSE, VirtualKey::Pause},
    {SDL_SCANCODE_INSERT, VirtualKey::Insert},
    {SDL_SCANCODE_HOME, VirtualKey::Home},
    {SDL_SCANCODE_PAGEUP, VirtualKey::PageUp},
    {SDL_SCANCODE_DELETE, VirtualKey::Delete},
    {SDL_SCANCODE_END, VirtualKey::End},
    {SDL_SCANCODE_PAGEDOWN, VirtualKey::PageDown},
    {SDL_SCANCODE_RIGHT, VirtualKey::Right},
    {SDL_SCANCODE_LEFT, VirtualKey::Left},
    {SDL_SCANCODE_DOWN, VirtualKey::Down},
    {SDL_SCANCODE_UP, VirtualKey::Up},
    {SDL_SCANCODE_NUMLOCKCLEAR, VirtualKey::NumLock},
    {SDL_SCANCODE_KP_DIVIDE, VirtualKey::NumpadDivide},
    {SDL_SCANCODE_KP_MULTIPLY, VirtualKey::NumpadMultiply},
    {SDL_SCANCODE_KP_MINUS, VirtualKey::NumpadSubtract},
    {SDL_SCANCODE_KP_PLUS, VirtualKey::NumpadAdd},
    {SDL_SCANCODE_KP_EQUALS, VirtualKey::NumpadEqual},
    {SDL_SCANCODE_SELECT, VirtualKey::Select},
    {SDL_SCANCODE_LCTRL, VirtualKey::Control},
    {SDL_SCANCODE_RCTRL, VirtualKey::Control},
    {SDL_SCANCODE_LSHIFT, VirtualKey::Shift},
    {SDL_SCANCODE_RSHIFT, VirtualKey::Shift},
    {SDL_SCANCODE_LALT, VirtualKey::Alt},
    {SDL_SCANCODE_RALT, VirtualKey::Alt},
};

// Both ends belong to the range.
bool within(SDL_Scancode code, SDL_Scancode first, SDL_Scancode last)
{
    return code >= first && code <= last;
}

} // namespace

std::uint8_t virtualKeyFor(SDL_Scancode scancode, Uint16 modifiers)
{
    if (within(scancode, SDL_SCANCODE_A, SDL_SCANCODE_Z)) {
        // D lies 3 past A in both numberings, so it gives 65 + 3 = 68.
        return static_cast<Code>(VirtualKey::LetterA + (scancode - SDL_SCANCODE_A));
    }
    // SDL numbers 0 after 9, while the virtual-key digits start at 0. The run therefore covers 1
    // to 9, and 0 is handled by itself: key 3 gives 48 + 1 + 2 = 51.
    if (within(scancode, SDL_SCANCODE_1, SDL_SCANCODE_9)) {
        return static_cast<Code>(VirtualKey::Digit0 + 1 + (scancode - SDL_SCANCODE_1));
    }
    if (scancode == SDL_SCANCODE_0) {
        return VirtualKey::Digit0;
    }
    if (within(scancode, SDL_SCANCODE_F1, SDL_SCANCODE_F12)) {
        // F4 gives 112 + 3 = 115. SDL does not number F13 straight after F12, so the run must end
        // at F12.
        return static_cast<Code>(VirtualKey::F1 + (scancode - SDL_SCANCODE_F1));
    }
    // These are 11 consecutive positions, so the index runs from 0 to 10 and fits both tables.
    // Keypad Enter comes just before KP_1 in SDL's numbering and is left to SingleKeys.
    if (within(scancode, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_PERIOD)) {
        const auto& keypad = (modifiers & KMOD_NUM) ? KeypadNumLockOn : KeypadNumLockOff;
        return keypad[static_cast<std::size_t>(scancode - SDL_SCANCODE_KP_1)];
    }
    for (const auto& [code, key] : SingleKeys) {
        if (code == scancode) {
            return key;
        }
    }
    // None is 0, which SdlWindow also uses to mark a key with no delivered press.
    return VirtualKey::None;
}

} // namespace platform::sdl
