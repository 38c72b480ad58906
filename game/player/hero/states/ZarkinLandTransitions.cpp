// Extends ZarkinStateMachine (ZarkinStateMachine.h).
// The land rows of the player's transition table. Each state tests its rows in the order they are added
// here; the first that holds wins.

#include "engine/core/InputSystem.h"
#include "engine/physics/KinematicsComponent.h"
#include "game/player/hero/PlayerParts.h"
#include "game/player/ghosts/kinds/StickyGhost.h"
#include "game/player/hero/ZarkinControls.h"
#include "game/player/hero/ZarkinProbes.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "game/player/hero/states/ZarkinSwimState.h"

namespace ZarkinVask {

namespace {

using DEVizedu2::GameObject;
using DEVizedu2::InputSystem;
using Machine = ZarkinStateMachine;

constexpr float CuteIdleDelay = 10.0f;      // seconds at rest before the cute idle
constexpr float JumpLandingDelay = 0.1f;    // a jump can land or reach water only this long after it began
constexpr float LateJumpWindow = 0.1f;      // a jump is still allowed this long after walking off an edge
constexpr float ThrowTime = 0.15f;          // a use goes back to the state it came from after this long
constexpr float LongestThrowTime = 0.2f;    // and to Idle after this long, whatever it came from

Zarkin* player(GameObject* owner)
{
    // The cast is unchecked, so these conditions may only be tested for a machine whose owner is a
    // Zarkin.
    return static_cast<Zarkin*>(owner);
}

// Gives null when the player has no machine. Null equals no state, so throwFrom then fails, while
// both exclusions in lateJump pass.
const DEVizedu2::State* previousState(GameObject* owner)
{
    const Machine* machine = player(owner)->stateMachine;
    return machine ? machine->previousState : nullptr;
}

bool always(GameObject*, float)
{
    return true;
}

bool jumpWanted(GameObject* owner, float)
{
    return wantsJump(player(owner));
}

bool moveWanted(GameObject* owner, float)
{
    return wantsMove(player(owner));
}

bool moveNotWanted(GameObject* owner, float)
{
    return !wantsMove(player(owner));
}

bool offTheGround(GameObject* owner, float)
{
    return !isOnGround(player(owner));
}

bool onTheGround(GameObject* owner, float)
{
    return isOnGround(player(owner));
}

bool vaskKeyTriggered(GameObject*, float)
{
    return isVaskKeyTriggered();
}

bool useGhostWanted(GameObject*, float)
{
    return wantsUseGhost();
}

bool inWater(GameObject*, float)
{
    return isInWater();
}

bool restedLongEnough(GameObject* owner, float)
{
    return player(owner)->stateTimer >= CuteIdleDelay;
}

// Reads stateTimer as time left, while restedLongEnough reads the same field as time elapsed, so
// its meaning depends on the current state.
bool instrumentHoldOver(GameObject* owner, float)
{
    return player(owner)->stateTimer <= 0.0f;
}

bool instrumentWalkOver(GameObject*, float)
{
    return Machine::MovingVaskming->hitTimer >= Machine::MovingVaskming->holdTime;
}

// A speed of exactly zero counts as not rising, so the top of the arc already ends Jumped. Without
// a body the condition never holds.
bool notRising(GameObject* owner, float)
{
    const DEVizedu2::KinematicsComponent* body = bodyOf(player(owner));
    return body && body->velocity.y <= 0.0f;
}

// The delay keeps a ground test that still holds just after take-off from ending the jump at once.
// Because Jumped tests notRising first, a player with a body lands through this row only while
// still moving up; otherwise Falling handles the landing.
bool landedFromJump(GameObject* owner, float)
{
    return Machine::Jumped->jumpTimer >= JumpLandingDelay && isOnGround(player(owner));
}

bool jumpedIntoWater(GameObject*, float)
{
    return Machine::Jumped->jumpTimer >= JumpLandingDelay && isInWater();
}

// Excluding Jumped prevents a second jump in mid-air. UseGhost is excluded too, because after a
// throw the previous state no longer tells whether the fall followed a jump. Coming from Moving, a
// jump wanted at fallTimer 0.06 is accepted, one at 0.1 is not.
bool lateJump(GameObject* owner, float)
{
    const DEVizedu2::State* previous = previousState(owner);
    return previous != Machine::Jumped && previous != Machine::UseGhost &&
           Machine::Falling->fallTimer < LateJumpWindow && wantsJump(player(owner));
}

// Transitions take plain function pointers, which cannot carry the state to compare with, so each
// state to return to needs its own small wrapper around this test.
bool throwFrom(GameObject* owner, const DEVizedu2::State* state)
{
    return Machine::UseGhost->useTimer >= ThrowTime && previousState(owner) == state;
}

bool backToStuck(GameObject* owner, float)
{
    return previousState(owner) == Machine::Stuck;
}

bool throwEndsInJump(GameObject* owner, float)
{
    return throwFrom(owner, Machine::Jumped);
}

bool throwEndsInFall(GameObject* owner, float)
{
    return throwFrom(owner, Machine::Falling);
}

// The second half is the way out for uses begun in states without a return row, such as Vaskming
// or CuteIdle. It is tested before throwEndsInWalk: a use begun in Moving resumes the walk if
// tested at 0.16, but ends in Idle if the first test past ThrowTime comes at 0.21.
bool throwEndsInIdle(GameObject* owner, float)
{
    return throwFrom(owner, Machine::Idle) || Machine::UseGhost->useTimer >= LongestThrowTime;
}

bool throwEndsInWalk(GameObject* owner, float)
{
    return throwFrom(owner, Machine::Moving);
}

// Having no ghost counts as holding, so only a ghost that is no longer planted makes this false.
bool stuckGhostHolds(const Zarkin* zarkin)
{
    return !zarkin->stuckTo || zarkin->stuckTo->planted;
}

// Needs the down key up and the ghost holding, the exact opposite of dropOffSticky, so the two can
// never hold in the same test.
bool jumpOffSticky(GameObject* owner, float)
{
    const Zarkin* zarkin = player(owner);
    const ZarkinControls& keys = Zarkin::controls;
    return !zarkin->inputLocked &&
           (InputSystem::isKeyTriggered(keys.jump1) || InputSystem::isKeyTriggered(keys.jump2)) &&
           !InputSystem::isKeyDown(keys.down) && stuckGhostHolds(zarkin);
}

// Unlike the jump, this does not look at inputLocked: a ghost that stops being planted drops the
// player even while input is locked.
bool dropOffSticky(GameObject* owner, float)
{
    const Zarkin* zarkin = player(owner);
    return InputSystem::isKeyDown(Zarkin::controls.down) || (zarkin->stuckTo && !zarkin->stuckTo->planted);
}

void add(bool (*condition)(GameObject*, float), DEVizedu2::State* from, DEVizedu2::State* to)
{
    DEVizedu2::StateMachine::addTransition(condition, from, to);
}

// The rows Idle and CuteIdle share.
void addRestRows(DEVizedu2::State* resting)
{
    // Jump is tested before move, so a jump wanted while a direction is held does not start a walk
    // first.
    add(jumpWanted, resting, Machine::Jumping);
    add(moveWanted, resting, Machine::Moving);
    add(offTheGround, resting, Machine::Falling);
    add(vaskKeyTriggered, resting, Machine::Vaskming);
    add(useGhostWanted, resting, Machine::UseGhost);
}

} // namespace

void ZarkinStateMachine::addLandTransitions()
{
    // This row also marks the table as built: the constructor checks whether Init has transitions
    // before adding any, so Init must keep at least one.
    add(always, Init, Idle);

    addRestRows(Idle);
    // Added after the shared rows, so any action wanted at the ten-second mark wins over the cute
    // idle.
    add(restedLongEnough, Idle, CuteIdle);
    addRestRows(CuteIdle);

    add(moveNotWanted, Moving, Idle);
    add(offTheGround, Moving, Falling);
    add(jumpWanted, Moving, Jumping);
    add(useGhostWanted, Moving, UseGhost);
    add(inWater, Moving, ZarkinSwimState::Init);
    add(vaskKeyTriggered, Moving, MovingVaskming);

    add(jumpWanted, MovingVaskming, Jumping);
    add(offTheGround, MovingVaskming, Falling);
    add(moveNotWanted, MovingVaskming, Idle);
    add(inWater, MovingVaskming, ZarkinSwimState::Init);
    add(instrumentWalkOver, MovingVaskming, Moving);

    // Jumping does its work on entry and is left at its first test; the flight itself belongs to
    // Jumped.
    add(always, Jumping, Jumped);

    add(notRising, Jumped, Falling);
    add(landedFromJump, Jumped, Idle);
    add(jumpedIntoWater, Jumped, ZarkinSwimState::Init);
    add(useGhostWanted, Jumped, UseGhost);

    add(onTheGround, Falling, Idle);
    add(useGhostWanted, Falling, UseGhost);
    add(lateJump, Falling, Jumping);
    add(inWater, Falling, ZarkinSwimState::Init);

    add(jumpWanted, Vaskming, Jumping);
    add(offTheGround, Vaskming, Falling);
    add(instrumentHoldOver, Vaskming, Idle);
    add(useGhostWanted, Vaskming, UseGhost);
    add(moveWanted, Vaskming, MovingVaskming);

    // Has no time condition, so a use begun while stuck returns at the first test. The jump and
    // fall rows stand ahead of Idle so that a use begun in the air goes back there even past
    // LongestThrowTime.
    add(backToStuck, UseGhost, Stuck);
    add(throwEndsInJump, UseGhost, Jumped);
    add(throwEndsInFall, UseGhost, Falling);
    add(throwEndsInIdle, UseGhost, Idle);
    add(throwEndsInWalk, UseGhost, Moving);

    add(jumpOffSticky, Stuck, Jumping);
    add(useGhostWanted, Stuck, UseGhost);
    add(dropOffSticky, Stuck, Falling);

    // These two rows lead only to each other: a use during the float hands control straight back
    // to it.
    add(useGhostWanted, BalloonMovement, BalloonUseGhost);
    add(always, BalloonUseGhost, BalloonMovement);
}

} // namespace ZarkinVask
