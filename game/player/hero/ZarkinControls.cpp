/*
 * Turns the key names in the settings into key codes and answers the player's input questions from
 * them. The tests read the shared codes in Zarkin::controls, so bindings must be read before a key
 * can match. The three wants tests also respect the player's input lock, while the others look at
 * the keys alone. wantsMove and wantsJump need a non-null player; wantsUseGhost takes the live one
 * and answers false when there is none.
 */
#include "game/player/hero/ZarkinControls.h"

#include <string>

#include "engine/core/InputSystem.h"
#include "engine/core/KeyNameTable.h"
#include "engine/serialization/VirtualReader.h"
#include "game/player/hero/Zarkin.h"

namespace ZarkinVask {

using DEVizedu2::InputSystem;

void ZarkinControls::read(DEVizedu2::VirtualReader& reader)
{
    // Shared by the bind calls below, so their order decides which binding a missing key inherits.
    std::string name;
    const auto bind = [&](const char* key, int& code) {
        reader.read(key, name);
        code = DEVizedu2::KeyNameTable::getCode(name.c_str());
    };
    bind("Controls_Up", up);
    bind("Controls_Down", down);
    bind("Controls_Left", left);
    bind("Controls_Right", right);
    bind("Controls_Jump1", jump1);
    bind("Controls_Jump2", jump2);
    bind("Controls_Ghost1", ghost[0]);
    bind("Controls_Ghost2", ghost[1]);
    bind("Controls_Ghost3", ghost[2]);
    bind("Controls_Ghost4", ghost[3]);
    bind("Controls_Ghost5", ghost[4]);
    bind("Controls_VaskLeft", vaskLeft);
    bind("Controls_VaskRight", vaskRight);
    bind("Controls_VaskBoth", vaskBoth);
    bind("Controls_SwitchLeft", switchLeft);
    bind("Controls_SwitchRight", switchRight);
    bind("Controls_TabRight", tabRight);
    bind("Controls_UseGhost", useGhost);
}

bool wantsMove(const Zarkin* player)
{
    if (player->inputLocked) {
        return false;
    }
    const ZarkinControls& keys = Zarkin::controls;
    // Left and Right together cancel out. Held excludes the update of the press itself, so Right
    // pressed while Left is held stops the walk one update later.
    return InputSystem::isKeyDown(keys.left) != InputSystem::isKeyDown(keys.right);
}

bool wantsJump(const Zarkin* player)
{
    if (player->inputLocked) {
        return false;
    }
    const ZarkinControls& keys = Zarkin::controls;
    return InputSystem::isKeyTriggered(keys.jump1) || InputSystem::isKeyTriggered(keys.jump2);
}

bool wantsUseGhost()
{
    const Zarkin* player = Zarkin::instance;
    if (!player || player->inputLocked) {
        return false;
    }
    if (player->inventoryControls) {
        return InputSystem::isKeyTriggered(Zarkin::controls.useGhost);
    }
    // The slot itself is not kept: tryUseGhost asks for it again, so it has to run in the same
    // input update.
    return pressedSlotKey() != -1;
}

bool isVaskKeyTriggered()
{
    const ZarkinControls& keys = Zarkin::controls;
    return InputSystem::isKeyTriggered(keys.vaskLeft) || InputSystem::isKeyTriggered(keys.vaskRight) ||
           InputSystem::isKeyTriggered(keys.vaskBoth);
}

bool isJumpKeyDown()
{
    const ZarkinControls& keys = Zarkin::controls;
    // Both tests are needed, because a key pressed in this update does not count as held yet.
    return InputSystem::isKeyTriggered(keys.jump1) || InputSystem::isKeyDown(keys.jump1) ||
           InputSystem::isKeyTriggered(keys.jump2) || InputSystem::isKeyDown(keys.jump2);
}

int pressedSlotKey()
{
    // With two slot keys pressed in one update the lower slot wins.
    for (int slot = 0; slot < ZarkinControls::SlotKeyCount; ++slot) {
        if (InputSystem::isKeyTriggered(Zarkin::controls.ghost[slot])) {
            return slot;
        }
    }
    return -1;
}

} // namespace ZarkinVask
