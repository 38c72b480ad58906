// Extends ZarkinTurtleState (ZarkinTurtleState.h).
// The turtle rows of the player's transition table, added after the land rows and before the swim rows. Each
// state tests its rows in the order they are added here; the first that holds wins.

#include "game/player/hero/Zarkin.h"
#include "game/player/hero/ZarkinControls.h"
#include "game/player/hero/ZarkinProbes.h"
#include "game/player/hero/states/ZarkinTurtleState.h"

namespace ZarkinVask {

namespace {

using DEVizedu2::GameObject;
using Turtle = ZarkinTurtleState;
using Machine = ZarkinStateMachine;

// With ground this close under either foot, jumping off the turtle is a jump from the ground.
constexpr float DismountJumpReach = 45.0f;

bool always(GameObject*, float)
{
    return true;
}

bool turtleMoveWanted(GameObject*, float)
{
    return wantsTurtleMove();
}

bool turtleMoveNotWanted(GameObject*, float)
{
    return !wantsTurtleMove();
}

bool dismountWanted(GameObject*, float)
{
    return wantsDismount();
}

bool inWater(GameObject*, float)
{
    return isInWater();
}

bool outOfWater(GameObject*, float)
{
    return !isInWater();
}

bool vaskKeyTriggered(GameObject*, float)
{
    return isVaskKeyTriggered();
}

bool useGhostWanted(GameObject*, float)
{
    return wantsUseGhost();
}

bool instrumentHoldOver(GameObject* owner, float)
{
    return static_cast<Zarkin*>(owner)->stateTimer <= 0.0f;
}

bool groundNearOrInWater(GameObject* owner, float)
{
    float leftDistance = 0.0f;
    float rightDistance = 0.0f;
    probeGround(static_cast<Zarkin*>(owner), leftDistance, rightDistance);
    return leftDistance <= DismountJumpReach || rightDistance <= DismountJumpReach || isInWater();
}

void add(bool (*condition)(GameObject*, float), DEVizedu2::State* from, DEVizedu2::State* to)
{
    DEVizedu2::StateMachine::addTransition(condition, from, to);
}

} // namespace

void ZarkinTurtleState::addTransitions()
{
    add(always, Init, Idle);

    add(turtleMoveWanted, Idle, Swimming);
    add(dismountWanted, Idle, Dismount);
    add(outOfWater, Idle, Falling);
    add(vaskKeyTriggered, Idle, Vaskming);
    add(useGhostWanted, Idle, UseGhost);

    add(inWater, Falling, Idle);
    add(dismountWanted, Falling, Dismount);
    add(useGhostWanted, Falling, UseGhost);

    add(turtleMoveNotWanted, Swimming, Idle);
    add(dismountWanted, Swimming, Dismount);
    add(outOfWater, Swimming, Falling);
    add(vaskKeyTriggered, Swimming, Vaskming);
    add(useGhostWanted, Swimming, UseGhost);

    add(turtleMoveNotWanted, UseGhost, Idle);
    add(outOfWater, UseGhost, Falling);
    add(turtleMoveWanted, UseGhost, Swimming);

    add(instrumentHoldOver, Vaskming, Idle);

    add(groundNearOrInWater, Dismount, Machine::Jumping);
    add(always, Dismount, Machine::Falling);
}

} // namespace ZarkinVask
