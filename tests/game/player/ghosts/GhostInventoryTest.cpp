/*
 * Checks the slot bookkeeping of the ghost inventory on plain objects, with no level or session.
 * Slots fill from 0 upwards, slotCount says how many have a kind, and -1 means that there is no
 * such slot or no selection. The cases cover finding a kind, finding a free slot and moving the
 * selection left and right with a wrap at both ends.
 */
#include "game/player/ghosts/GhostInventory.h"

#include <gtest/gtest.h>

namespace {

using ZarkinVask::GhostInventory;
using ZarkinVask::GhostKind;

// Writes each kind at slotCount and then raises it, so the slots fill without gaps. There is no
// bound check: the list may hold at most SlotCount kinds.
GhostInventory withKinds(std::initializer_list<GhostKind> kinds, int selected)
{
    GhostInventory inventory;
    for (GhostKind kind : kinds) {
        inventory.slotKinds[inventory.slotCount++] = kind;
    }
    inventory.selectedSlot = selected;
    return inventory;
}

TEST(GhostInventoryTest, StartsWithFiveEmptySlotsAndNoSelection)
{
    const GhostInventory inventory;
    EXPECT_EQ(inventory.selectedSlot, -1);
    EXPECT_EQ(inventory.slotCount, 0);
    for (int slot = 0; slot < GhostInventory::SlotCount; ++slot) {
        EXPECT_EQ(inventory.slotKinds[slot], GhostKind::Empty);
        EXPECT_TRUE(inventory.slotGhosts[slot].empty());
    }
    EXPECT_EQ(inventory.firstFreeSlot(), 0);
    EXPECT_EQ(inventory.slotOfKind(GhostKind::Sticky), -1);
    // Each slot holds Empty at this point, yet the search gives -1: Empty marks a free slot and is
    // not a kind to be found.
    EXPECT_EQ(inventory.slotOfKind(GhostKind::Empty), -1);
}

TEST(GhostInventoryTest, FindsTheSlotOfAKindAndTheFirstFreeSlot)
{
    const GhostInventory inventory = withKinds({GhostKind::Rocket, GhostKind::Sticky}, 0);
    EXPECT_EQ(inventory.slotOfKind(GhostKind::Rocket), 0);
    EXPECT_EQ(inventory.slotOfKind(GhostKind::Sticky), 1);
    EXPECT_EQ(inventory.slotOfKind(GhostKind::Balloon), -1);
    EXPECT_EQ(inventory.firstFreeSlot(), 2);
    const GhostInventory full = withKinds(
        {GhostKind::Sticky, GhostKind::Bomb, GhostKind::Rocket, GhostKind::Turtle, GhostKind::Balloon}, 0);
    EXPECT_EQ(full.firstFreeSlot(), -1);
}

TEST(GhostInventoryTest, SwitchingWrapsOverTheSlotsThatHaveAKind)
{
    struct Case {
        int slots;
        int selected;
        int left;
        int right;
    };
    const Case cases[] = {
        {3, 2, 1, 0}, // right from the last slot with a kind wraps to slot 0
        {3, 0, 2, 1}, // left from slot 0 wraps to the last slot with a kind
        {1, 0, 0, 0}, // one slot: both ways stay
        {5, 4, 3, 0},
    };
    // Only the count and the selection are set and the kinds stay Empty, so the moves must depend
    // on slotCount alone. With five slots, right from 4 is (4 + 1) % 5 = 0.
    for (const Case& c : cases) {
        GhostInventory inventory;
        inventory.slotCount = c.slots;
        inventory.selectedSlot = c.selected;
        EXPECT_EQ(inventory.slotLeftOfSelection(), c.left) << c.slots << " slots, from " << c.selected;
        EXPECT_EQ(inventory.slotRightOfSelection(), c.right) << c.slots << " slots, from " << c.selected;
    }
    // With a count of zero there is nothing to wrap over, so both ways give -1 and not slot 0.
    const GhostInventory empty;
    EXPECT_EQ(empty.slotLeftOfSelection(), -1);
    EXPECT_EQ(empty.slotRightOfSelection(), -1);
}

} // namespace
