/*
 * Translates key and pad input names into the numbers that index the input system's state tables.
 * Both tables share one exact, case-sensitive lookup that answers -1 for a name it does not hold.
 * The key queries of InputSystem reject -1 as out of range, so a key code can be passed to them
 * unchecked; a pad number must be tested before it indexes padStates.
 */
#include "engine/core/KeyNameTable.h"

namespace DEVizedu2 {
namespace {

int lookUp(const std::map<std::string, int>& names, const char* name)
{
    // Building the std::string key from a null pointer would be undefined, so null is answered
    // like an unknown name.
    if (!name) {
        return -1;
    }
    const auto found = names.find(name);
    return found == names.end() ? -1 : found->second;
}

} // namespace

// Built at the first call and kept until the program ends, so the returned reference stays valid.
// Keypad digits have codes of their own: "K_0" is 48, "K_NUMPAD_0" 96.
const std::map<std::string, int>& KeyNameTable::table()
{
    // "K_PIOR" is page up, "K_NEXT" page down.
    static const std::map<std::string, int> names{
        {"K_NOKEY", -1}, {"K_A", 65}, {"K_B", 66}, {"K_C", 67}, {"K_D", 68}, {"K_E", 69}, {"K_F", 70},
        {"K_G", 71}, {"K_H", 72}, {"K_I", 73}, {"K_J", 74}, {"K_K", 75}, {"K_L", 76}, {"K_M", 77}, {"K_N", 78},
        {"K_O", 79}, {"K_P", 80}, {"K_Q", 81}, {"K_R", 82}, {"K_S", 83}, {"K_T", 84}, {"K_U", 85}, {"K_V", 86},
        {"K_W", 87}, {"K_X", 88}, {"K_Y", 89}, {"K_Z", 90}, {"K_0", 48}, {"K_1", 49}, {"K_2", 50}, {"K_3", 51},
        {"K_4", 52}, {"K_5", 53}, {"K_6", 54}, {"K_7", 55}, {"K_8", 56}, {"K_9", 57}, {"K_NUMPAD_0", 96},
        {"K_NUMPAD_1", 97}, {"K_NUMPAD_2", 98}, {"K_NUMPAD_3", 99}, {"K_NUMPAD_4", 100}, {"K_NUMPAD_5", 101},
        {"K_NUMPAD_6", 102}, {"K_NUMPAD_7", 103}, {"K_NUMPAD_8", 104}, {"K_NUMPAD_9", 105}, {"K_NUMPAD_ADD", 107},
        {"K_NUMPAD_SUBTRACT", 109}, {"K_NUMPAD_DECIMAL", 110}, {"K_NUMPAD_DIVIDE", 111}, {"K_NUMPAD_EQUAL", 146},
        {"K_F1", 112}, {"K_F2", 113}, {"K_F3", 114}, {"K_F4", 115}, {"K_F5", 116}, {"K_F6", 117}, {"K_F7", 118},
        {"K_F8", 119}, {"K_F9", 120}, {"K_F10", 121}, {"K_F11", 122}, {"K_F12", 123}, {"K_BACKSPACE", 8},
        {"K_CAPS", 20}, {"K_DEL", 46}, {"K_DOWN", 40}, {"K_END", 35}, {"K_ENTER", 13}, {"K_ESCAPE", 27},
        {"K_HOME", 36}, {"K_INSERT", 45}, {"K_LEFT", 37}, {"K_NEXT", 34}, {"K_PAUSE", 19}, {"K_PRINT", 42},
        {"K_PIOR", 33}, {"K_RIGHT", 39}, {"K_SELECT", 41}, {"K_SPACE", 32}, {"K_TAB", 9}, {"K_UP", 38},
        {"K_CONTROL", 17}, {"K_SHIFT", 16}, {"K_ALT", 18}, {"K_BACKSLASH", 220}, {"K_FORWARDSLASH", 191},
        {"K_COMMA", 188}, {"K_GRAVE", 192}, {"K_LEFTBRACE", 219}, {"K_MINUS", 189}, {"K_PERIOD", 190},
        {"K_PLUS", 187}, {"K_RIGHTBRACE", 221}, {"K_SEMICOLON", 186}, {"K_QUOTATION", 222},
    };
    return names;
}

int KeyNameTable::getCode(const char* name)
{
    // A result of -1 can also mean "K_NOKEY", which is a listed name.
    return lookUp(table(), name);
}

const std::map<std::string, int>& PadNameTable::table()
{
    // Numbers 0 to 13 follow the order of PadButtonBits and 14 to 23 the PadInput values in
    // InputSystem.cpp; a change on one side needs the same change on the other.
    static const std::map<std::string, int> names{
        {"X_A", 0}, {"X_B", 1}, {"X_X", 2}, {"X_Y", 3}, {"X_LB", 4}, {"X_RB", 5}, {"X_DUP", 6}, {"X_DDOWN", 7},
        {"X_DLEFT", 8}, {"X_DRIGHT", 9}, {"X_LTHUMB", 10}, {"X_RTHUMB", 11}, {"X_START", 12}, {"X_BACK", 13},
        {"X_LTRIG", 14}, {"X_RTRIG", 15}, {"X_LUP", 16}, {"X_LDOWN", 17}, {"X_LRIGHT", 18}, {"X_LLEFT", 19},
        {"X_RUP", 20}, {"X_RDOWN", 21}, {"X_RRIGHT", 22}, {"X_RLEFT", 23},
    };
    return names;
}

int PadNameTable::getInput(const char* name)
{
    return lookUp(table(), name);
}

} // namespace DEVizedu2
