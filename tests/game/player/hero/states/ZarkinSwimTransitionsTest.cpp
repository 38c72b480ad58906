// The player's swim transitions, row group by row group: a swim state, the keys and where the player is in the
// pool, and the state one machine update later.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/objects/TransformComponent.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "game/player/hero/states/ZarkinSwimState.h"
#include "tests/support/PlayerWorld.h"

namespace {

using Machine = ZarkinVask::ZarkinStateMachine;
using Swim = ZarkinVask::ZarkinSwimState;
using testsupport::HandDrivenPlayer;
using ZarkinVask::Zarkin;

// The pool over the bench's floor (rows of 64 from y = 384 down to the floor's top at 64): the surface row
// from y = 256 down to 192, deep water below it down to the floor.
constexpr float SurfaceTop = 256.0f;
// Heights of the player's collider centre; the water tests look 20 units below it.
constexpr float AtTheSurface = SurfaceTop - 6.0f;
// The probe is at 130, in the deep rows between 192 and 64, where a jump is not accepted.
constexpr float UnderTheSurface = 150.0f;
// The probe is at 276, which is 20 above the surface. AtTheSurface, by comparison, puts it at 230,
// inside the surface row.
constexpr float OutOfTheWater = SurfaceTop + 40.0f;

const ZarkinVask::ZarkinControls& keys()
{
    return Zarkin::controls;
}

void loadPool(HandDrivenPlayer& bench)
{
    const std::string air(40, '.');
    const std::string floor(40, '#');
    // The floor and the water are on separate layers. With the corner at y = 384, the third row,
    // marked '~', begins at 384 - 2 * 64 = 256, which is SurfaceTop; moving it within the list
    // would invalidate the heights above.
    bench.world.loadTiles({{air, air, air, air, air, floor},
                           {air, air, std::string(40, '~'), std::string(40, 'w'), std::string(40, 'w'), air}},
                          {0.0f, HandDrivenPlayer::FloorTop + 5 * 64.0f});
}

void placeAt(HandDrivenPlayer& bench, float centreHeight)
{
    // Moves the player directly and leaves the velocity alone, so the height is exact when the
    // transitions are tested.
    bench.zarkin().getComponent<DEVizedu2::TransformComponent>()->position.y = centreHeight;
}

struct Row {
    std::string name;
    DEVizedu2::State* from;
    // Picks the case to test: at the surface, below it or above it.
    float height; // of the collider centre
    std::function<void(HandDrivenPlayer&)> setUp;
    const DEVizedu2::State* to;
};

// Unlike a land row, a swim row needs the pool loaded and the player placed before the state is
// entered, so that entering already happens at the right depth. Keys and timers come after it, so
// that entering cannot overwrite them.
void runRows(const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        HandDrivenPlayer bench;
        loadPool(bench);
        placeAt(bench, row.height);
        bench.enter(row.from);
        row.setUp(bench);
        bench.update();
        EXPECT_EQ(bench.state(), row.to) << row.name;
    }
}

void nothing(HandDrivenPlayer&) {}
void pressJump(HandDrivenPlayer& b) { b.keys.press(keys().jump1); }
void pressOtherJump(HandDrivenPlayer& b) { b.keys.press(keys().jump2); }
void holdRight(HandDrivenPlayer& b) { b.keys.hold(keys().right); }
// Opposite directions cancel out, so this must behave like holding neither.
void holdBoth(HandDrivenPlayer& b) { b.keys.hold(keys().left); b.keys.hold(keys().right); }
// Uses a different instrument key from the land rows, which press vaskBoth.
void pressVask(HandDrivenPlayer& b) { b.keys.press(keys().vaskRight); }
void pressUse(HandDrivenPlayer& b) { b.keys.press(keys().useGhost); }
void locked(HandDrivenPlayer& b) { b.zarkin().inputLocked = true; }

template <class... Steps>
std::function<void(HandDrivenPlayer&)> all(Steps... steps)
{
    // Captures by value because the steps are called long after all() has returned, and runs them
    // in the order written.
    return [=](HandDrivenPlayer& b) { (steps(b), ...); };
}

// Sets the time on the shared state object, so the bench is not needed. This counts up from entry,
// and SwimmingVaskming ends at 0.25 whether or not the player is still striking.
std::function<void(HandDrivenPlayer&)> swimmingVaskmingFor(float time)
{
    return [=](HandDrivenPlayer&) { Swim::SwimmingVaskming->hitTimer = time; };
}

// The counterpart for Vaskming, whose remaining time is kept in the player and runs down to zero.
std::function<void(HandDrivenPlayer&)> holdTimeLeft(float time)
{
    return [=](HandDrivenPlayer& b) { b.zarkin().stateTimer = time; };
}

TEST(SwimTransitionsTest, InitAlwaysGoesOnToFloating)
{
    // Init checks neither the water nor the keys. A player already out of the water still passes
    // through Floating, and leaves from there on a later update.
    runRows({
        {"Init at the surface", Swim::Init, AtTheSurface, nothing, Swim::Floating},
        {"Init out of the water, keys held", Swim::Init, OutOfTheWater, all(holdRight, pressJump), Swim::Floating},
    });
}

TEST(SwimTransitionsTest, Floating)
{
    // ExitWater is reached in two ways: by a jump at the surface, which the lock blocks, and by
    // being out of the water, which it does not, so a locked player cannot go on floating in the
    // air. The last two rows make two conditions true at once to fix their order: swimming and
    // playing both beat the jump.
    runRows({
        {"Floating stays", Swim::Floating, AtTheSurface, nothing, Swim::Floating},
        {"Floating swims", Swim::Floating, UnderTheSurface, holdRight, Swim::Swimming},
        {"Floating both directions held", Swim::Floating, UnderTheSurface, holdBoth, Swim::Floating},
        {"Floating locked cannot swim", Swim::Floating, UnderTheSurface, all(locked, holdRight), Swim::Floating},
        {"Floating use", Swim::Floating, UnderTheSurface, pressUse, Swim::UseGhost},
        {"Floating instrument", Swim::Floating, UnderTheSurface, pressVask, Swim::Vaskming},
        {"Floating locked still plays", Swim::Floating, UnderTheSurface, all(locked, pressVask), Swim::Vaskming},
        {"Floating jump at the surface", Swim::Floating, AtTheSurface, pressJump, Swim::ExitWater},
        {"Floating other jump key at the surface", Swim::Floating, AtTheSurface, pressOtherJump, Swim::ExitWater},
        {"Floating jump under the surface", Swim::Floating, UnderTheSurface, pressJump, Swim::Floating},
        {"Floating jump at the surface while locked", Swim::Floating, AtTheSurface, all(locked, pressJump),
         Swim::Floating},
        {"Floating out of the water", Swim::Floating, OutOfTheWater, nothing, Swim::ExitWater},
        {"Floating out of the water while locked", Swim::Floating, OutOfTheWater, locked, Swim::ExitWater},
        {"Floating swimming comes before the jump", Swim::Floating, AtTheSurface, all(holdRight, pressJump),
         Swim::Swimming},
        {"Floating the instrument comes before the jump", Swim::Floating, AtTheSurface, all(pressVask, pressJump),
         Swim::Vaskming},
    });
}

TEST(SwimTransitionsTest, Swimming)
{
    // Right is held wherever the swim should go on, since letting go leads to Floating. As in
    // Floating, the instrument is tried before the jump.
    runRows({
        {"Swimming on", Swim::Swimming, UnderTheSurface, holdRight, Swim::Swimming},
        {"Swimming released", Swim::Swimming, UnderTheSurface, nothing, Swim::Floating},
        {"Swimming use", Swim::Swimming, UnderTheSurface, all(holdRight, pressUse), Swim::UseGhost},
        {"Swimming instrument", Swim::Swimming, UnderTheSurface, all(holdRight, pressVask), Swim::SwimmingVaskming},
        {"Swimming jump at the surface", Swim::Swimming, AtTheSurface, all(holdRight, pressJump), Swim::ExitWater},
        {"Swimming jump under the surface", Swim::Swimming, UnderTheSurface, all(holdRight, pressJump),
         Swim::Swimming},
        {"Swimming out of the water", Swim::Swimming, OutOfTheWater, holdRight, Swim::ExitWater},
        {"Swimming the instrument comes before the jump", Swim::Swimming, AtTheSurface,
         all(holdRight, pressVask, pressJump), Swim::SwimmingVaskming},
    });
}

TEST(SwimTransitionsTest, SwimmingWithTheInstrument)
{
    // The values 0.24 and 0.25 bracket the end of the hold. Out of the water at 0.25 both leaving
    // and swimming on would apply, and leaving must come first. Vaskming rows that set no time
    // depend on the hold that entering gives them, because with 0 left they would end in Floating.
    runRows({
        {"SwimmingVaskming holds", Swim::SwimmingVaskming, UnderTheSurface, all(holdRight, swimmingVaskmingFor(0.24f)),
         Swim::SwimmingVaskming},
        {"SwimmingVaskming hold over", Swim::SwimmingVaskming, UnderTheSurface,
         all(holdRight, swimmingVaskmingFor(0.25f)), Swim::Swimming},
        {"SwimmingVaskming hold over while still striking", Swim::SwimmingVaskming, UnderTheSurface,
         all(holdRight, pressVask, swimmingVaskmingFor(0.25f)), Swim::Swimming},
        // Releasing the keys floats; the instrument-only state is not reached from here.
        {"SwimmingVaskming released", Swim::SwimmingVaskming, UnderTheSurface, pressVask, Swim::Floating},
        {"SwimmingVaskming use", Swim::SwimmingVaskming, UnderTheSurface, all(holdRight, pressUse), Swim::UseGhost},
        {"SwimmingVaskming jump at the surface", Swim::SwimmingVaskming, AtTheSurface, all(holdRight, pressJump),
         Swim::ExitWater},
        {"SwimmingVaskming out of the water", Swim::SwimmingVaskming, OutOfTheWater,
         all(holdRight, swimmingVaskmingFor(0.25f)), Swim::ExitWater},
        {"Vaskming holds", Swim::Vaskming, UnderTheSurface, holdTimeLeft(0.01f), Swim::Vaskming},
        {"Vaskming over", Swim::Vaskming, UnderTheSurface, holdTimeLeft(0.0f), Swim::Floating},
        {"Vaskming swims on", Swim::Vaskming, UnderTheSurface, holdRight, Swim::SwimmingVaskming},
        // The instrument-only state has no way out of the water of its own.
        {"Vaskming jump at the surface", Swim::Vaskming, AtTheSurface, pressJump, Swim::Vaskming},
        {"Vaskming out of the water", Swim::Vaskming, OutOfTheWater, nothing, Swim::Vaskming},
    });
}

TEST(SwimTransitionsTest, AUseLastsOneUpdate)
{
    // No timer is set, unlike for a throw on land, because the state is left on the next update
    // anyway. Being out of the water is not checked here: the player goes to Floating first, and
    // that state then finds the way out.
    runRows({
        {"UseGhost floats", Swim::UseGhost, UnderTheSurface, nothing, Swim::Floating},
        {"UseGhost swims", Swim::UseGhost, UnderTheSurface, holdRight, Swim::Swimming},
        {"UseGhost out of the water", Swim::UseGhost, OutOfTheWater, pressJump, Swim::Floating},
    });
}

TEST(SwimTransitionsTest, LeavingTheWaterBecomesALandState)
{
    // The height decides first. At the surface the exit is a jump, even with a direction held.
    // Above the water a held direction walks out, unless input is locked, and otherwise the player
    // falls. Below the surface it falls even with right held, so a walk needs the player to be
    // really out.
    runRows({
        {"ExitWater at the surface jumps", Swim::ExitWater, AtTheSurface, nothing, Machine::Jumping},
        {"ExitWater at the surface jumps, keys held", Swim::ExitWater, AtTheSurface, holdRight, Machine::Jumping},
        {"ExitWater walks out", Swim::ExitWater, OutOfTheWater, holdRight, Machine::Moving},
        {"ExitWater locked falls", Swim::ExitWater, OutOfTheWater, all(locked, holdRight), Machine::Falling},
        {"ExitWater falls", Swim::ExitWater, OutOfTheWater, nothing, Machine::Falling},
        {"ExitWater under the surface falls", Swim::ExitWater, UnderTheSurface, holdRight, Machine::Falling},
    });
}

TEST(SwimTransitionsTest, TheSwimRowsFollowTheLandRowsInTheOneTable)
{
    // Creating the bench creates a player, and with it the table that the counts below read.
    HandDrivenPlayer first;
    // A second player finds the table already there and adds nothing.
    first.world.spawnPlayer({100.0f, 300.0f});
    EXPECT_EQ(Swim::Init->transitions.size(), 1u);
    // Swimming, UseGhost, Vaskming and ExitWater: the two ways out of the water share a single
    // row.
    EXPECT_EQ(Swim::Floating->transitions.size(), 4u);
    EXPECT_EQ(Swim::ExitWater->transitions.size(), 3u);
    // Fixes the water row as the fifth one of Moving. Rows are tried in order, so inserting
    // another ahead of it could change which condition wins, and it would fail here.
    EXPECT_EQ(Machine::Moving->transitions[4].target, Swim::Init);
}

} // namespace
