#pragma once
// The player's eighteen key bindings, read from the "Controls_" settings as key names and held as virtual-key
// codes (-1 matches no key), and the key tests every player state shares.
//
// Pressed means down in this input update and up in the previous one; held means down in both.

#include <array>

namespace DEVizedu2 {
class VirtualReader;
}

namespace ZarkinVask {

class Zarkin;

struct ZarkinControls {
    static constexpr int SlotKeyCount = 5;

    // Reads the "Controls_" keys in a fixed order into one name after another: a missing key keeps the name
    // read before it, so it gets the previous key's binding ("Controls_Up", read first, gets -1).
    void read(DEVizedu2::VirtualReader& reader);

    int up = -1;
    int down = -1;
    int left = -1;
    int right = -1;
    int jump1 = -1;
    int jump2 = -1;
    std::array<int, SlotKeyCount> ghost{-1, -1, -1, -1, -1}; // one key per inventory slot
    int vaskLeft = -1;  // the three instrument keys: any of them strikes
    int vaskRight = -1;
    int vaskBoth = -1;
    int switchLeft = -1; // previous slot
    int switchRight = -1; // next slot
    int tabRight = -1;    // next slot again
    int useGhost = -1;    // use the selected ghost
};

// Exactly one of Left and Right held; false while the input is locked.
[[nodiscard]] bool wantsMove(const Zarkin* player);
// Jump1 or Jump2 pressed; false while the input is locked.
[[nodiscard]] bool wantsJump(const Zarkin* player);
// With inventory controls the UseGhost key pressed, otherwise one of the five slot keys; false while the
// player's input is locked.
[[nodiscard]] bool wantsUseGhost();
// One of the three instrument keys pressed, locked input or not.
[[nodiscard]] bool isVaskKeyTriggered();
// Jump1 or Jump2 down, pressed now or held.
[[nodiscard]] bool isJumpKeyDown();
// The first slot whose key is pressed, or -1.
[[nodiscard]] int pressedSlotKey();

} // namespace ZarkinVask
