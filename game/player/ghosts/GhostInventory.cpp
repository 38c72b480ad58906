/*
 * Finds slots by kind and works out the neighbours of the selection; these methods only answer,
 * and storing the result is left to the caller.
 */
#include "game/player/ghosts/GhostInventory.h"

namespace ZarkinVask {

GhostInventory::GhostInventory()
{
    // Zero is the value of Sticky, so unused slots have to be marked Empty explicitly.
    slotKinds.fill(GhostKind::Empty);
}

int GhostInventory::slotOfKind(GhostKind kind) const
{
    if (kind == GhostKind::Empty) {
        return -1;
    }
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (slotKinds[slot] == kind) {
            return slot;
        }
    }
    return -1;
}

int GhostInventory::firstFreeSlot() const
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (slotKinds[slot] == GhostKind::Empty) {
            return slot;
        }
    }
    return -1;
}

int GhostInventory::slotLeftOfSelection() const
{
    if (slotCount == 0) {
        return selectedSlot;
    }
    // With three used slots, slot 0 steps to -1 and wraps to 2.
    const int slot = selectedSlot - 1;
    return slot < 0 ? slotCount - 1 : slot;
}

int GhostInventory::slotRightOfSelection() const
{
    if (slotCount == 0) {
        return selectedSlot;
    }
    // With three used slots, slot 2 steps to 3 and wraps to 0.
    const int slot = selectedSlot + 1;
    return slot == slotCount ? 0 : slot;
}

} // namespace ZarkinVask
