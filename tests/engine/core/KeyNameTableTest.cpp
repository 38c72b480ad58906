/*
 * Pins the tables that turn key and pad input names into numbers. A key name gives a key code, a
 * pad name gives its position in the table, and an unknown name gives -1 in both. The table sizes
 * are checked as well, so adding an entry fails a test until the count here is changed.
 */
#include "engine/core/KeyNameTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using DEVizedu2::KeyNameTable;
using DEVizedu2::PadNameTable;

TEST(KeyNameTableTest, HoldsTheNinetySevenNamesWithTheirVirtualKeyCodes)
{
    // The list and the loops below cover all the names: 39 that appear in the list alone, 26
    // letters, 10 digits, 10 numpad digits and 12 function keys make 97.
    EXPECT_EQ(KeyNameTable::table().size(), 97u);
    struct Case {
        const char* name;
        int code;
    };
    // K_NOKEY is a real entry whose code is -1, so that result alone does not tell it from an
    // unknown name.
    const Case cases[] = {
        {"K_NOKEY", -1},      {"K_A", 65},          {"K_Z", 90},           {"K_0", 48},           {"K_9", 57},
        {"K_NUMPAD_0", 96},   {"K_NUMPAD_9", 105},  {"K_NUMPAD_ADD", 107}, {"K_NUMPAD_SUBTRACT", 109},
        {"K_NUMPAD_DECIMAL", 110}, {"K_NUMPAD_DIVIDE", 111}, {"K_NUMPAD_EQUAL", 146}, {"K_F1", 112},
        {"K_F12", 123},       {"K_BACKSPACE", 8},   {"K_CAPS", 20},        {"K_DEL", 46},         {"K_DOWN", 40},
        {"K_END", 35},        {"K_ENTER", 13},      {"K_ESCAPE", 27},      {"K_HOME", 36},        {"K_INSERT", 45},
        {"K_LEFT", 37},       {"K_NEXT", 34},       {"K_PAUSE", 19},       {"K_PRINT", 42},       {"K_PIOR", 33},
        {"K_RIGHT", 39},      {"K_SELECT", 41},     {"K_SPACE", 32},       {"K_TAB", 9},          {"K_UP", 38},
        {"K_CONTROL", 17},    {"K_SHIFT", 16},      {"K_ALT", 18},         {"K_BACKSLASH", 220},
        {"K_FORWARDSLASH", 191}, {"K_COMMA", 188},  {"K_GRAVE", 192},      {"K_LEFTBRACE", 219},  {"K_MINUS", 189},
        {"K_PERIOD", 190},    {"K_PLUS", 187},      {"K_RIGHTBRACE", 221}, {"K_SEMICOLON", 186},  {"K_QUOTATION", 222},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyNameTable::getCode(c.name), c.code) << c.name;
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        EXPECT_EQ(KeyNameTable::getCode((std::string("K_") + letter).c_str()), letter);
    }
    for (int digit = 0; digit <= 9; ++digit) {
        EXPECT_EQ(KeyNameTable::getCode(("K_" + std::to_string(digit)).c_str()), 48 + digit);
        EXPECT_EQ(KeyNameTable::getCode(("K_NUMPAD_" + std::to_string(digit)).c_str()), 96 + digit);
    }
    for (int f = 1; f <= 12; ++f) {
        EXPECT_EQ(KeyNameTable::getCode(("K_F" + std::to_string(f)).c_str()), 111 + f);
    }
}

TEST(KeyNameTableTest, NamesNotInTheTableGiveMinusOne)
{
    // The lookup is exact: upper and lower case differ, the prefix is required and a trailing
    // space is not trimmed.
    for (const char* name : {"K_NOTAKEY", "k_a", "K_a", "", "SPACE", "K_SPACE "}) {
        EXPECT_EQ(KeyNameTable::getCode(name), -1) << '"' << name << '"';
    }
    EXPECT_EQ(KeyNameTable::getCode(nullptr), -1);
}

TEST(PadNameTableTest, NamesTheTwentyFourPadInputsInOrder)
{
    // The D-pad runs up, down, left, right, but the sticks run up, down, right, left: X_LRIGHT is
    // 18 and X_LLEFT is 19.
    const char* names[] = {"X_A",      "X_B",      "X_X",      "X_Y",     "X_LB",    "X_RB",
                           "X_DUP",    "X_DDOWN",  "X_DLEFT",  "X_DRIGHT", "X_LTHUMB", "X_RTHUMB",
                           "X_START",  "X_BACK",   "X_LTRIG",  "X_RTRIG", "X_LUP",   "X_LDOWN",
                           "X_LRIGHT", "X_LLEFT",  "X_RUP",    "X_RDOWN", "X_RRIGHT", "X_RLEFT"};
    EXPECT_EQ(PadNameTable::table().size(), 24u);
    for (int input = 0; input < 24; ++input) {
        EXPECT_EQ(PadNameTable::getInput(names[input]), input) << names[input];
    }
    EXPECT_EQ(PadNameTable::getInput("X_Z"), -1);
}

} // namespace
