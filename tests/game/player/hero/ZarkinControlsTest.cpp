/*
 * Checks how key bindings are read from JSON key names into virtual key codes, and what a binding
 * becomes when its name is absent or unknown.
 */
#include "game/player/hero/ZarkinControls.h"

#include <gtest/gtest.h>

#include "engine/serialization/Serializer.h"
#include "tests/support/JsonText.h"

namespace {

using ZarkinVask::ZarkinControls;

// The serializer has to outlive the read, since the controls are filled through its reader.
ZarkinControls readControls(const std::string& json)
{
    const auto serializer = testsupport::parseJson(json);
    ZarkinControls controls;
    controls.read(*serializer->reader);
    return controls;
}

TEST(ZarkinControlsTest, ReadsEveryBindingAsAVirtualKeyCode)
{
    const ZarkinControls keys = readControls(R"({
        "Controls_Up": "K_UP", "Controls_Down": "K_DOWN", "Controls_Left": "K_LEFT", "Controls_Right": "K_RIGHT",
        "Controls_Jump1": "K_SPACE", "Controls_Jump2": "K_Z",
        "Controls_Ghost1": "K_1", "Controls_Ghost2": "K_2", "Controls_Ghost3": "K_3", "Controls_Ghost4": "K_4",
        "Controls_Ghost5": "K_5", "Controls_VaskLeft": "K_A", "Controls_VaskRight": "K_D", "Controls_VaskBoth": "K_S",
        "Controls_SwitchLeft": "K_Q", "Controls_SwitchRight": "K_E", "Controls_TabRight": "K_TAB",
        "Controls_UseGhost": "K_W"})");
    EXPECT_EQ(keys.up, 38);
    EXPECT_EQ(keys.down, 40);
    EXPECT_EQ(keys.left, 37);
    EXPECT_EQ(keys.right, 39);
    EXPECT_EQ(keys.jump1, 32);
    // Letters and digits have virtual key codes equal to their upper-case ASCII characters, so
    // they are compared as characters.
    EXPECT_EQ(keys.jump2, 'Z');
    EXPECT_EQ(keys.ghost, (std::array<int, 5>{'1', '2', '3', '4', '5'}));
    EXPECT_EQ(keys.vaskLeft, 'A');
    EXPECT_EQ(keys.vaskRight, 'D');
    EXPECT_EQ(keys.vaskBoth, 'S');
    EXPECT_EQ(keys.switchLeft, 'Q');
    EXPECT_EQ(keys.switchRight, 'E');
    EXPECT_EQ(keys.tabRight, 9);
    EXPECT_EQ(keys.useGhost, 'W');
}

// The result depends on the order in which the bindings are read. Down gives 40, which left and
// right take over; jump1 then gives 32, which jump2 takes over.
TEST(ZarkinControlsTest, AMissingKeyTakesTheBindingReadBeforeItAndTheFirstTakesNone)
{
    const ZarkinControls keys = readControls(R"({"Controls_Down": "K_DOWN", "Controls_Jump1": "K_SPACE",
        "Controls_Ghost1": "K_NOT_A_KEY", "Controls_VaskLeft": ""})");
    // Nothing was read before it, so it stays at -1, the value for no key.
    EXPECT_EQ(keys.up, -1);
    EXPECT_EQ(keys.down, 40);
    EXPECT_EQ(keys.left, 40);
    EXPECT_EQ(keys.right, 40);
    EXPECT_EQ(keys.jump1, 32);
    EXPECT_EQ(keys.jump2, 32);
    EXPECT_EQ(keys.ghost[0], -1); // a name the table lacks
    // An unknown name counts as a read binding: its -1 is carried on through the absent ghost
    // keys.
    EXPECT_EQ(keys.ghost[4], -1);
    EXPECT_EQ(keys.vaskLeft, -1); // an empty name
    EXPECT_EQ(keys.useGhost, -1);
}

} // namespace
