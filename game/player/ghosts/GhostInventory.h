#pragma once
// The player's five ghost slots. A slot is given a kind by the first ghost of that kind picked up and keeps it
// for the rest of the level, also once its list runs empty; the selection cycles over the slots that have a
// kind. This part holds the slots and the selection arithmetic; what a pick-up, a switch or a use sounds and
// shows like is the player's business.

#include <array>
#include <list>

#include "game/player/ghosts/GhostKind.h"

namespace ZarkinVask {

class BaseGhost;

struct GhostInventory {
    static constexpr int SlotCount = 5;

    GhostInventory();

    // The slot given that kind, or -1.
    [[nodiscard]] int slotOfKind(GhostKind kind) const;
    // The first slot that has no kind yet, or -1.
    [[nodiscard]] int firstFreeSlot() const;
    // The selection one slot to the left, wrapping to the last slot with a kind; unchanged while no slot has
    // a kind.
    [[nodiscard]] int slotLeftOfSelection() const;
    // The selection one slot to the right, wrapping to slot 0; unchanged while no slot has a kind.
    [[nodiscard]] int slotRightOfSelection() const;

    int selectedSlot = -1; // 0 to 4; -1 while no slot has a kind
    std::array<std::list<BaseGhost*>, SlotCount> slotGhosts; // per slot, oldest first; not owned (managed objects)
    std::array<GhostKind, SlotCount> slotKinds;              // Empty for a slot never used
    int slotCount = 0; // slots that have a kind, which are always slots 0 to slotCount - 1; never decreases
};

} // namespace ZarkinVask
