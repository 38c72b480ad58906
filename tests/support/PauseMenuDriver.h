#pragma once
// Drives a level's or the world map's pause menu through keys: opening it, choosing an entry by its place,
// and reading which entry is current.

#include <iterator>

#include "engine/graphics/Menu.h"
#include "game/menus/MenuCommon.h"
#include "game/menus/PauseLayer.h"
#include "tests/support/MenuSession.h"

namespace testsupport {

// The pause menu's entries by their place.
enum class PauseEntry { Resume = 0, Options, HowToPlay, Credits, ReturnToMap, ReturnToTitle, QuitGame };

// The index of the menu's current item, -1 when none.
inline int currentIndex(const DEVizedu2::Objects::Menu* menu)
{
    if (!menu) {
        return -1;
    }
    int index = 0;
    for (auto* item : menu->items) {
        if (item == menu->currentItem()) {
            return index;
        }
        ++index;
    }
    return -1;
}

// From the open menu with Resume current: moves down to the entry and presses Enter.
inline void choose(MenuSession& session, PauseEntry entry)
{
    for (int i = 0; i < static_cast<int>(entry); ++i) {
        session.tap(ZarkinVask::MenuKey::Down);
    }
    session.tap(ZarkinVask::MenuKey::Enter);
}

} // namespace testsupport
