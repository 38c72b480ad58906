// The player's land transitions, row group by row group: a state, the keys and the world around the player,
// and the state one machine update later.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/KinematicsComponent.h"
#include "game/player/ghosts/kinds/StickyGhost.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "game/player/hero/states/ZarkinSwimState.h"
#include "tests/support/PlayerWorld.h"

namespace {

using Machine = ZarkinVask::ZarkinStateMachine;
using testsupport::HandDrivenPlayer;
using ZarkinVask::Zarkin;

// Returns a reference to the controls Zarkin holds, so the rows press the keys the game has bound
// instead of key codes of their own.
const ZarkinVask::ZarkinControls& keys()
{
    return Zarkin::controls;
}

// One line of a transition table. The starting state is a mutable pointer because the bench enters
// it, while the expected one is const because it is merely compared.
struct Row {
    std::string name;
    DEVizedu2::State* from;
    std::function<void(HandDrivenPlayer&)> setUp;
    const DEVizedu2::State* to;
};

// Builds a fresh bench per row, so keys, lock and position cannot leak into the next one. The
// states are different: they are reached through Machine's static members, so a timer written into
// one is not tied to the bench. A failing row prints its name and the loop goes on.
void runRows(const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        HandDrivenPlayer bench;
        bench.enter(row.from);
        // Runs after the state is entered, so a timer or velocity the row sets is not overwritten
        // by what entering does, and the update sees exactly that value.
        row.setUp(bench);
        bench.update();
        EXPECT_EQ(bench.state(), row.to) << row.name;
    }
}

// Stands in for rows without preparation. runRows calls setUp unconditionally, and an empty
// std::function would throw when called.
void nothing(HandDrivenPlayer&) {}
void pressJump(HandDrivenPlayer& b) { b.keys.press(keys().jump1); }
void pressOtherJump(HandDrivenPlayer& b) { b.keys.press(keys().jump2); }
// Walking reads a held key, not a fresh press: a row in RestingStates presses right without
// holding it and expects Idle. Jump, use and instrument are therefore set up with press,
// directions with hold.
void holdRight(HandDrivenPlayer& b) { b.keys.hold(keys().right); }
void inTheAir(HandDrivenPlayer& b) { b.raise(100.0f); }
void pressVask(HandDrivenPlayer& b) { b.keys.press(keys().vaskBoth); }
void pressUse(HandDrivenPlayer& b) { b.keys.press(keys().useGhost); }
// The lock blocks jump, walk and use but not the instrument, and the rows for Idle check both
// halves of that rule.
void locked(HandDrivenPlayer& b) { b.zarkin().inputLocked = true; }

// Joins several preparations into one. The steps are copied into the returned function, which
// outlives this call, so temporaries such as the result of rising(...) can be passed.
template <class... Steps>
std::function<void(HandDrivenPlayer&)> all(Steps... steps)
{
    // The fold over the comma operator runs the steps from left to right, so a later step wins if
    // two of them write the same value.
    return [=](HandDrivenPlayer& b) { (steps(b), ...); };
}

TEST(ZarkinTransitionsTest, RestingStates)
{
    // The order of Idle's conditions matters: with no ground and jump pressed at once, both
    // jumping and falling would apply, and the jump must win. The times 10.0 and 9.9 bracket the
    // wait before CuteIdle, and CuteIdle at 11.0 shows that the same timer does not move it on
    // again.
    runRows({
        {"Init always", Machine::Init, nothing, Machine::Idle},
        {"Idle stays", Machine::Idle, nothing, Machine::Idle},
        {"Idle jump", Machine::Idle, pressJump, Machine::Jumping},
        {"Idle second jump key", Machine::Idle, pressOtherJump, Machine::Jumping},
        {"Idle walk", Machine::Idle, holdRight, Machine::Moving},
        {"Idle right only pressed, not yet held", Machine::Idle,
         [](HandDrivenPlayer& b) { b.keys.press(keys().right); }, Machine::Idle},
        {"Idle both directions held", Machine::Idle,
         [](HandDrivenPlayer& b) { b.keys.hold(keys().left); b.keys.hold(keys().right); }, Machine::Idle},
        {"Idle no ground", Machine::Idle, inTheAir, Machine::Falling},
        {"Idle jump before falling", Machine::Idle, all(inTheAir, pressJump), Machine::Jumping},
        {"Idle instrument", Machine::Idle, pressVask, Machine::Vaskming},
        {"Idle use", Machine::Idle, pressUse, Machine::UseGhost},
        {"Idle 10 s", Machine::Idle, [](HandDrivenPlayer& b) { b.zarkin().stateTimer = 10.0f; }, Machine::CuteIdle},
        {"Idle 9.9 s", Machine::Idle, [](HandDrivenPlayer& b) { b.zarkin().stateTimer = 9.9f; }, Machine::Idle},
        {"Idle locked: no jump, no walk, no use", Machine::Idle, all(locked, pressJump, holdRight, pressUse),
         Machine::Idle},
        {"Idle locked: the instrument still plays", Machine::Idle, all(locked, pressVask), Machine::Vaskming},
        {"CuteIdle jump", Machine::CuteIdle, pressJump, Machine::Jumping},
        {"CuteIdle walk", Machine::CuteIdle, holdRight, Machine::Moving},
        {"CuteIdle no ground", Machine::CuteIdle, inTheAir, Machine::Falling},
        {"CuteIdle instrument", Machine::CuteIdle, pressVask, Machine::Vaskming},
        {"CuteIdle use", Machine::CuteIdle, pressUse, Machine::UseGhost},
        {"CuteIdle stays", Machine::CuteIdle, [](HandDrivenPlayer& b) { b.zarkin().stateTimer = 11.0f; },
         Machine::CuteIdle},
    });
}

TEST(ZarkinTransitionsTest, WalkingStates)
{
    // Rows about something other than letting go also hold right, because a walk without a held
    // direction ends in Idle and would hide the condition under test. MovingVaskming keeps its
    // time in hitTimer on the state itself, not in the player's stateTimer, and at 0.25 it goes
    // back to Moving even though the direction is still held.
    runRows({
        {"Moving keeps walking", Machine::Moving, holdRight, Machine::Moving},
        {"Moving released", Machine::Moving, nothing, Machine::Idle},
        {"Moving off an edge", Machine::Moving, all(holdRight, inTheAir), Machine::Falling},
        {"Moving jump", Machine::Moving, all(holdRight, pressJump), Machine::Jumping},
        {"Moving use", Machine::Moving, all(holdRight, pressUse), Machine::UseGhost},
        {"Moving instrument", Machine::Moving, all(holdRight, pressVask), Machine::MovingVaskming},
        {"MovingVaskming jump", Machine::MovingVaskming, all(holdRight, pressJump), Machine::Jumping},
        {"MovingVaskming off an edge", Machine::MovingVaskming, all(holdRight, inTheAir), Machine::Falling},
        {"MovingVaskming released", Machine::MovingVaskming, nothing, Machine::Idle},
        {"MovingVaskming holds", Machine::MovingVaskming, holdRight, Machine::MovingVaskming},
        {"MovingVaskming hold over", Machine::MovingVaskming,
         all(holdRight, [](HandDrivenPlayer&) { Machine::MovingVaskming->hitTimer = 0.25f; }), Machine::Moving},
    });
}

TEST(ZarkinTransitionsTest, JumpingAndFalling)
{
    // Makes a step that fixes the upward speed and the time since the jump began. With 0 at 0.15 s
    // in the air the jump turns into a fall, while with 500 at the same time it goes on.
    const auto rising = [](float speed, float jumpTime) {
        return [=](HandDrivenPlayer& b) {
            b.body().velocity.y = speed;
            Machine::Jumped->jumpTimer = jumpTime;
        };
    };
    // Makes a step that sets how long the fall has lasted. It must run after Falling is entered,
    // and the loop below keeps that order.
    const auto fallingFor = [](float time) {
        return [=](HandDrivenPlayer&) { Machine::Falling->fallTimer = time; };
    };
    // A player who has just jumped is still close to the floor, so touching ground must not end
    // the jump at once: 0.05 s at speed 800 stays Jumped, while 0.15 s at speed 100 lands in Idle.
    // The rows without inTheAir leave the player on the floor for this purpose.
    runRows({
        {"Jumping always", Machine::Jumping, nothing, Machine::Jumped},
        {"Jumped at the top", Machine::Jumped, all(inTheAir, rising(0.0f, 0.15f)), Machine::Falling},
        {"Jumped rising", Machine::Jumped, all(inTheAir, rising(500.0f, 0.15f)), Machine::Jumped},
        {"Jumped still near the ground", Machine::Jumped, rising(800.0f, 0.05f), Machine::Jumped},
        {"Jumped onto a ledge", Machine::Jumped, rising(100.0f, 0.15f), Machine::Idle},
        {"Jumped use", Machine::Jumped, all(inTheAir, rising(500.0f, 0.1f), pressUse), Machine::UseGhost},
        {"Falling lands", Machine::Falling, nothing, Machine::Idle},
        {"Falling in the air", Machine::Falling, inTheAir, Machine::Falling},
        {"Falling use", Machine::Falling, all(inTheAir, pressUse), Machine::UseGhost},
    });
    // A jump just after walking off an edge, but not after a jump or a throw, and not later than 0.1 s.
    struct Late {
        // The state left for Falling, which decides whether the late jump is allowed at all.
        DEVizedu2::State* before;
        float fallTime;
        const DEVizedu2::State* to;
    };
    // Moving at 0.05 s and Idle at 0 s still jump, but Moving with the timer at 0.1 s is already
    // too late. Jumped and UseGhost are refused even at 0 s, which shows that the previous state
    // and not the time rules them out.
    for (const Late& late : {Late{Machine::Moving, 0.05f, Machine::Jumping}, Late{Machine::Idle, 0.0f, Machine::Jumping},
                             Late{Machine::Moving, 0.1f, Machine::Falling}, Late{Machine::Jumped, 0.0f, Machine::Falling},
                             Late{Machine::UseGhost, 0.0f, Machine::Falling}}) {
        HandDrivenPlayer bench;
        bench.enter(late.before);
        // Entered second, so that the machine's previous state is the one from the row. Entering
        // Falling directly would lose where the fall came from.
        bench.enter(Machine::Falling);
        // Without this height the player would stand on the floor, and Falling would land in Idle
        // instead of testing the late jump.
        bench.raise(100.0f);
        fallingFor(late.fallTime)(bench);
        pressJump(bench);
        bench.update();
        EXPECT_EQ(bench.state(), late.to) << late.fallTime;
    }
}

TEST(ZarkinTransitionsTest, Instrument)
{
    // Here stateTimer is the time left to play and ends the state at zero, whereas in Idle the
    // same field counts up towards 10 s.
    const auto holdOver = [](HandDrivenPlayer& b) { b.zarkin().stateTimer = 0.0f; };
    // Walking while playing leads to MovingVaskming and not to Moving, so the instrument is not
    // interrupted. The opposite does not hold: letting go of the keys in MovingVaskming ends in
    // Idle.
    runRows({
        {"Vaskming holds", Machine::Vaskming, nothing, Machine::Vaskming},
        {"Vaskming jump", Machine::Vaskming, pressJump, Machine::Jumping},
        {"Vaskming no ground", Machine::Vaskming, inTheAir, Machine::Falling},
        {"Vaskming over", Machine::Vaskming, holdOver, Machine::Idle},
        {"Vaskming use", Machine::Vaskming, pressUse, Machine::UseGhost},
        {"Vaskming walk", Machine::Vaskming, holdRight, Machine::MovingVaskming},
    });
}

TEST(ZarkinTransitionsTest, ThrowsReturnToWhatThePlayerWasDoing)
{
    struct Throw {
        DEVizedu2::State* before;
        // Written to useTimer, the time the throw has already lasted.
        float time;
        const DEVizedu2::State* to;
    };
    // There are two durations. Moving, Idle, Jumped and Falling are resumed at 0.15 s, and 0.14 s
    // is still too early. From CuteIdle 0.15 s is not enough, and at 0.2 s it ends in Idle, as
    // does Vaskming. Stuck is resumed at once, with the timer at 0.
    for (const Throw& t : {Throw{Machine::Moving, 0.14f, Machine::UseGhost}, Throw{Machine::Moving, 0.15f, Machine::Moving},
                           Throw{Machine::Idle, 0.15f, Machine::Idle}, Throw{Machine::Jumped, 0.15f, Machine::Jumped},
                           Throw{Machine::Falling, 0.15f, Machine::Falling},
                           Throw{Machine::CuteIdle, 0.15f, Machine::UseGhost},
                           Throw{Machine::CuteIdle, 0.2f, Machine::Idle},
                           Throw{Machine::Vaskming, 0.2f, Machine::Idle}, Throw{Machine::Stuck, 0.0f, Machine::Stuck}}) {
        HandDrivenPlayer bench;
        bench.enter(t.before);
        // The throw returns by looking at the state before it, so the order of these two calls is
        // what the test is about.
        bench.enter(Machine::UseGhost);
        Machine::UseGhost->useTimer = t.time;
        // Right is held in all cases, yet the Idle one still returns to Idle: the state before the
        // throw decides, not the keys.
        holdRight(bench);
        bench.update();
        EXPECT_EQ(bench.state(), t.to) << t.time;
    }
}

TEST(ZarkinTransitionsTest, HangingOnAStickyGhost)
{
    // The player keeps a plain pointer to the ghost, so both ghosts are locals of the test and
    // outlive the benches that runRows creates and destroys.
    ZarkinVask::StickyGhost planted;
    planted.planted = true;
    ZarkinVask::StickyGhost loose;
    // Makes a step that ties the player to the given ghost. The pointer is captured by value, so
    // the step stays valid after this call returns.
    const auto stuckTo = [](ZarkinVask::StickyGhost* ghost) {
        return [=](HandDrivenPlayer& b) { b.zarkin().stuckTo = ghost; };
    };
    const auto holdDown = [](HandDrivenPlayer& b) { b.keys.hold(keys().down); };
    // Jumping off needs a planted ghost or none at all; with one that is not planted the player
    // falls even though jump is pressed. Down together with jump means dropping, so it yields
    // Falling and not Jumping.
    runRows({
        {"Stuck hangs on", Machine::Stuck, stuckTo(&planted), Machine::Stuck},
        {"Stuck jump off", Machine::Stuck, all(stuckTo(&planted), pressJump), Machine::Jumping},
        {"Stuck jump off, no ghost", Machine::Stuck, pressJump, Machine::Jumping},
        {"Stuck jump while locked", Machine::Stuck, all(stuckTo(&planted), locked, pressJump), Machine::Stuck},
        {"Stuck drop", Machine::Stuck, all(stuckTo(&planted), holdDown, pressJump), Machine::Falling},
        {"Stuck ghost let go", Machine::Stuck, all(stuckTo(&loose), pressJump), Machine::Falling},
        {"Stuck use", Machine::Stuck, all(stuckTo(&planted), pressUse), Machine::UseGhost},
        {"BalloonMovement use", Machine::BalloonMovement, pressUse, Machine::BalloonUseGhost},
        {"BalloonMovement floats", Machine::BalloonMovement, pressJump, Machine::BalloonMovement},
        {"BalloonUseGhost always", Machine::BalloonUseGhost, nothing, Machine::BalloonMovement},
        {"RocketMovement is left only by the rocket", Machine::RocketMovement, all(pressJump, pressUse),
         Machine::RocketMovement},
    });
}

TEST(ZarkinTransitionsTest, EveryLandStateThatTouchesWaterEntersTheSwimStates)
{
    // Water in the bottom three rows of layer 1, over the floor.
    HandDrivenPlayer bench;
    const std::string air(40, '.');
    const std::string floor(40, '#');
    const std::string water(40, 'w');
    // The second argument places the top left corner five rows of 64 above FloorTop, so the sixth
    // row, the solid one, has its top exactly there. The water fills the three rows directly above
    // it, 192 units deep.
    bench.world.loadTiles({{air, air, air, air, air, floor}, {air, air, water, water, water, air}},
                          {0.0f, HandDrivenPlayer::FloorTop + 5 * 64.0f});
    // Walking on the floor under water: nothing before the water row holds.
    for (DEVizedu2::State* from : {static_cast<DEVizedu2::State*>(Machine::Moving),
                                   static_cast<DEVizedu2::State*>(Machine::MovingVaskming)}) {
        bench.enter(from);
        bench.raise(0.0f);
        // Keeps the release to Idle out of play, so that the water is what changes the state.
        holdRight(bench);
        bench.update();
        EXPECT_EQ(bench.state(), ZarkinVask::ZarkinSwimState::Init);
    }
    // Falling or rising through water, clear of the floor.
    bench.enter(Machine::Falling);
    // High enough that Falling does not land, yet well inside the 192 units of water.
    bench.raise(80.0f);
    bench.update();
    EXPECT_EQ(bench.state(), ZarkinVask::ZarkinSwimState::Init);
    bench.enter(Machine::Jumped);
    // Still rising, so the jump does not turn into a fall at its top. The height is carried over
    // from the Falling check above.
    bench.body().velocity.y = 400.0f;
    Machine::Jumped->jumpTimer = 0.1f;
    bench.update();
    EXPECT_EQ(bench.state(), ZarkinVask::ZarkinSwimState::Init);
}

TEST(ZarkinTransitionsTest, TheTableIsAddedOnceForEveryPlayerOfTheRun)
{
    HandDrivenPlayer first;
    const std::size_t idleRows = Machine::Idle->transitions.size();
    // One row for each target that RestingStates reaches from Idle: Jumping, Moving, Falling,
    // Vaskming, UseGhost and CuteIdle.
    EXPECT_EQ(idleRows, 6u);
    first.world.spawnPlayer({100.0f, 300.0f});
    // The states are shared by all players, so a second player that added the table again would
    // leave 12 rows here.
    EXPECT_EQ(Machine::Idle->transitions.size(), idleRows);
    EXPECT_EQ(Machine::Init->transitions.size(), 1u);
    EXPECT_EQ(Machine::CuteIdle->transitions.size(), 5u);
    // With no rows at all, no key can take the player out of the rocket through the table.
    EXPECT_EQ(Machine::RocketMovement->transitions.size(), 0u);
}

} // namespace
