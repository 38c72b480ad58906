// The player's ghost inventory: ghosts picked up into slots, the slot keys, and using ghosts.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/sound/Sound.h"
#include "game/player/ghosts/BaseGhost.h"
#include "game/player/ghosts/GhostStateMachine.h"
#include "game/player/ghosts/GhostUse.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "tests/support/PlayerWorld.h"

namespace {

using testsupport::HandDrivenPlayer;
using ZarkinVask::BaseGhost;
using ZarkinVask::GhostKind;
using ZarkinVask::Zarkin;

// A ghost with its own machine that counts the uses its kind was asked to begin.
class CountingGhost : public BaseGhost {
public:
    // The ghost needs a real state machine because using it moves that machine to InUse, which a
    // test below checks.
    explicit CountingGhost(GhostKind ghostKind)
    {
        kind = ghostKind;
        stateMachine = new ZarkinVask::GhostStateMachine(this);
        addComponent(stateMachine);
    }
    // Takes the place of the kind's own effect, so a use can be counted without a bomb or rocket
    // starting up.
    void beginUse() override { ++uses; }

    int uses = 0;
};

// Gives each test a fresh player, two sounds that can be queried, and ghosts that stay alive for
// the whole test.
class ZarkinInventoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The resources and the fixture share the same sound object, so whatever the player plays
        // can be seen through change and refuse.
        Zarkin::resources.changeGhostSound = change = bench.world.testSound("change");
        Zarkin::resources.cantChangeGhostSound = refuse = bench.world.testSound("refuse");
    }

    // Ghosts are appended in the order they are made, so ghosts[n] in the tests is the ghost
    // picked up as number n, counted from 0 over all slots.
    CountingGhost& ghost(GhostKind kind)
    {
        ghosts.push_back(std::make_unique<CountingGhost>(kind));
        return *ghosts.back();
    }
    // The player picks up a new ghost of each kind, in order.
    void pickUp(std::initializer_list<GhostKind> kinds)
    {
        for (GhostKind kind : kinds) {
            player().addGhost(&ghost(kind));
        }
    }
    Zarkin& player() { return bench.zarkin(); }
    // A sound goes on playing after the key that caused it, so both are stopped before a new key
    // is judged.
    void silence()
    {
        change->stop();
        refuse->stop();
    }
    // One player update with that key pressed.
    void pressOnce(int key)
    {
        // Silencing comes before the press and not after the update, so that the test can still
        // ask which sound this one key started. The release lets the same key count as newly
        // pressed next time.
        silence();
        bench.keys.press(key);
        player().update(testsupport::PlayerWorld::FrameTime);
        bench.keys.release(key);
    }

    HandDrivenPlayer bench;
    // Owns the ghosts, while the player's slots hold plain pointers to them. Because each is
    // allocated separately, its address stays the same when the vector grows.
    std::vector<std::unique_ptr<CountingGhost>> ghosts;
    std::shared_ptr<DEVizedu2::Sound> change;
    std::shared_ptr<DEVizedu2::Sound> refuse;
};

// Rocket, as the first kind, opens slot 0 and selects it. Sticky opens slot 1 without changing the
// selection, and the two later rockets join slot 0, which then holds ghosts 0, 2 and 3.
TEST_F(ZarkinInventoryTest, AKindTakesTheFirstFreeSlotAndLaterGhostsOfItJoinThatSlot)
{
    pickUp({GhostKind::Rocket});
    EXPECT_EQ(player().slotKinds[0], GhostKind::Rocket);
    EXPECT_EQ(player().selectedSlot, 0);
    EXPECT_EQ(player().slotCount, 1);
    pickUp({GhostKind::Sticky, GhostKind::Rocket, GhostKind::Rocket});
    EXPECT_EQ(player().slotKinds[1], GhostKind::Sticky);
    EXPECT_EQ(player().slotCount, 2);
    EXPECT_EQ(player().selectedSlot, 0);
    ASSERT_EQ(player().slotGhosts[0].size(), 3u);
    EXPECT_EQ(player().slotGhosts[0].front(), ghosts[0].get()); // oldest first
    EXPECT_EQ(player().slotGhosts[0].back(), ghosts[3].get());
    EXPECT_EQ(player().slotGhosts[1].size(), 1u);
}

// Three kinds fill slots 0 to 2. From 2, switching right wraps to 0, switching left goes back to
// 2, and the tab key acts like switching right.
TEST_F(ZarkinInventoryTest, TheSwitchKeysWrapOverTheSlotsWithAKind)
{
    pickUp({GhostKind::Sticky, GhostKind::Bomb, GhostKind::Turtle});
    player().selectedSlot = 2;
    const auto& keys = Zarkin::controls;
    pressOnce(keys.switchRight);
    EXPECT_EQ(player().selectedSlot, 0);
    EXPECT_TRUE(change->isPlaying());
    // The pitch may vary from one switch to the next, so a range is checked and not one value.
    EXPECT_GE(change->frequency, 0.7f);
    EXPECT_LE(change->frequency, 1.1f);
    pressOnce(keys.switchLeft);
    EXPECT_EQ(player().selectedSlot, 2);
    pressOnce(keys.tabRight);
    EXPECT_EQ(player().selectedSlot, 0);
}

// There are two ways for nothing to change: with an empty inventory the selection stays at -1, and
// with a single kind the wrap leads back to the same slot.
TEST_F(ZarkinInventoryTest, ASwitchThatChangesNothingIsRefusedAudibly)
{
    const auto& keys = Zarkin::controls;
    pressOnce(keys.switchRight);
    EXPECT_EQ(player().selectedSlot, -1);
    EXPECT_TRUE(refuse->isPlaying());
    pickUp({GhostKind::Bomb});
    pressOnce(keys.switchLeft);
    EXPECT_EQ(player().selectedSlot, 0);
    EXPECT_TRUE(refuse->isPlaying());
    EXPECT_FALSE(change->isPlaying());
}

// There are three outcomes: another slot with a kind is selected, a slot without one is refused
// and the selection stays, and the slot already selected makes neither sound.
TEST_F(ZarkinInventoryTest, ASlotKeySelectsItsSlotWhenTheSlotHasAKind)
{
    pickUp({GhostKind::Sticky, GhostKind::Bomb});
    const auto& keys = Zarkin::controls;
    pressOnce(keys.ghost[1]);
    EXPECT_EQ(player().selectedSlot, 1);
    EXPECT_TRUE(change->isPlaying());
    pressOnce(keys.ghost[2]);
    EXPECT_EQ(player().selectedSlot, 1);
    EXPECT_TRUE(refuse->isPlaying());
    pressOnce(keys.ghost[1]); // already selected: only the HUD icon hops
    EXPECT_EQ(player().selectedSlot, 1);
    EXPECT_FALSE(change->isPlaying());
    EXPECT_FALSE(refuse->isPlaying());
}

// Picking up still selects the first slot, which is why 0 is expected. The switch and slot keys
// are then ignored without even the refusal sound.
TEST_F(ZarkinInventoryTest, WithoutInventoryControlsTheUpdateSelectsNothing)
{
    player().inventoryControls = false;
    pickUp({GhostKind::Sticky, GhostKind::Bomb});
    pressOnce(Zarkin::controls.switchRight);
    pressOnce(Zarkin::controls.ghost[1]);
    EXPECT_EQ(player().selectedSlot, 0);
    EXPECT_FALSE(change->isPlaying());
    EXPECT_FALSE(refuse->isPlaying());
}

// Slot 1 holds ghosts 1 and 2, and they are used in that order. Once it is empty its kind and the
// slot count remain, and a third attempt fails instead of falling back to the Sticky ghost in slot
// 0.
TEST_F(ZarkinInventoryTest, UsingTakesTheOldestGhostOfTheSelectedSlotAndTheSlotKeepsItsKind)
{
    pickUp({GhostKind::Sticky, GhostKind::Bomb, GhostKind::Bomb});
    player().selectedSlot = 1;
    ASSERT_TRUE(ZarkinVask::tryUseGhost(&player()));
    EXPECT_EQ(ghosts[1]->uses, 1);
    EXPECT_EQ(ghosts[1]->stateMachine->currentState, ZarkinVask::GhostStateMachine::InUse);
    ASSERT_EQ(player().slotGhosts[1].size(), 1u);
    EXPECT_EQ(player().slotGhosts[1].front(), ghosts[2].get());
    ASSERT_TRUE(ZarkinVask::tryUseGhost(&player()));
    EXPECT_EQ(ghosts[2]->uses, 1);
    EXPECT_TRUE(player().slotGhosts[1].empty());
    EXPECT_EQ(player().slotKinds[1], GhostKind::Bomb);
    EXPECT_EQ(player().slotCount, 2);
    EXPECT_FALSE(ZarkinVask::tryUseGhost(&player()));
    EXPECT_EQ(ghosts[0]->uses, 0);
}

// With the controls off, the slot key that is down at the moment of use picks the slot. The
// selection plays no part and stays at 0, and a key whose slot has no ghost makes the use fail.
TEST_F(ZarkinInventoryTest, WithoutInventoryControlsTheSlotKeyChoosesWhatIsUsed)
{
    player().inventoryControls = false;
    pickUp({GhostKind::Sticky, GhostKind::Bomb});
    EXPECT_FALSE(ZarkinVask::tryUseGhost(&player())); // no slot key pressed
    bench.keys.press(Zarkin::controls.ghost[1]);
    ASSERT_TRUE(ZarkinVask::tryUseGhost(&player()));
    EXPECT_EQ(ghosts[1]->uses, 1);
    EXPECT_EQ(ghosts[0]->uses, 0);
    EXPECT_EQ(player().selectedSlot, 0);
    bench.keys.release(Zarkin::controls.ghost[1]);
    bench.keys.press(Zarkin::controls.ghost[3]);
    EXPECT_FALSE(ZarkinVask::tryUseGhost(&player()));
}

// On the turtle a rocket or balloon is refused, and with the balloon a turtle or second balloon
// is. The other kinds listed here are used as usual.
TEST_F(ZarkinInventoryTest, ARideRefusesTheKindsThatCannotJoinIt)
{
    struct Case {
        bool turtle;
        bool balloon;
        GhostKind kind;
        bool used;
    };
    for (const Case& c : {Case{true, false, GhostKind::Rocket, false}, Case{true, false, GhostKind::Balloon, false},
                          Case{true, false, GhostKind::Bomb, true}, Case{true, false, GhostKind::Turtle, true},
                          Case{false, true, GhostKind::Turtle, false}, Case{false, true, GhostKind::Balloon, false},
                          Case{false, true, GhostKind::Rocket, true}, Case{false, true, GhostKind::Sticky, true}}) {
        Zarkin& zarkin = player();
        // All cases share one player, so the inventory is reset by hand. With no slot taken and
        // the selection at -1, the next pickup lands in slot 0 and is selected. The earlier ghosts
        // stay alive in the fixture's vector.
        zarkin.slotGhosts = {};
        zarkin.slotKinds.fill(GhostKind::Empty);
        zarkin.slotCount = 0;
        zarkin.selectedSlot = -1;
        zarkin.ridingTurtle = c.turtle;
        zarkin.holdingBalloon = c.balloon;
        pickUp({c.kind});
        EXPECT_EQ(ZarkinVask::tryUseGhost(&zarkin), c.used) << static_cast<int>(c.kind);
        // A refused ghost must stay in its slot; a used one has left it.
        EXPECT_EQ(zarkin.slotGhosts[0].size(), c.used ? 0u : 1u);
    }
}

// The state is entered in both cases; what differs is whether a ghost is used or the refusal sound
// is played.
TEST_F(ZarkinInventoryTest, TheUseStateThrowsWhatTheSlotHoldsOrRefusesAudibly)
{
    pickUp({GhostKind::Bomb});
    bench.keys.press(Zarkin::controls.useGhost);
    bench.update();
    EXPECT_EQ(bench.state(), ZarkinVask::ZarkinStateMachine::UseGhost);
    EXPECT_EQ(ghosts[0]->uses, 1);
    EXPECT_FALSE(refuse->isPlaying());

    bench.keys.release(Zarkin::controls.useGhost);
    // Gives the use state time to end, so that the second press enters it anew, this time with
    // slot 0 empty.
    bench.updateFor(0.2f);
    ASSERT_EQ(bench.state(), ZarkinVask::ZarkinStateMachine::Idle);
    bench.keys.press(Zarkin::controls.useGhost);
    bench.update();
    EXPECT_EQ(bench.state(), ZarkinVask::ZarkinStateMachine::UseGhost);
    EXPECT_TRUE(refuse->isPlaying());
}

} // namespace
