// The hooks of the player's turtle-riding states and the steering they share.

#include "game/player/hero/states/ZarkinTurtleState.h"

#include "engine/graphics/GraphicsSystem.h"
#include "engine/core/InputSystem.h"
#include "engine/sound/Sound.h"
#include "game/player/ghosts/GhostUse.h"
#include "game/player/hero/PlayerParts.h"
#include "game/player/hero/SwimEffects.h"
#include "game/player/hero/ZarkinControls.h"
#include "game/player/hero/ZarkinProbes.h"
#include "game/player/hero/states/ZarkinSwimState.h"

namespace ZarkinVask {

namespace {

// Runs the ride on the turtle by switching the player's gravity, speed limit, collision box and
// depth as states are entered and left, while turtleSwimUpdate turns held keys into a force on the
// body. Init sets the riding body up and Dismount's exit undoes it. Idle and Swimming leave
// gravity alone and rely on Init and on Falling's exit having turned it off. Each state is one
// shared object, so the instrument's countdown is kept on the player.
ZarkinTurtleState::InitState initState;
ZarkinTurtleState::IdleState idleState;
ZarkinTurtleState::SwimmingState swimmingState;
ZarkinTurtleState::FallingState fallingState;
ZarkinTurtleState::UseGhostState useGhostState;
ZarkinTurtleState::VaskmingState vaskmingState;
ZarkinTurtleState::DismountState dismountState;

using DEVizedu2::InputSystem;
using DEVizedu2::KinematicsComponent;

constexpr float RiderDepth = -1.5f;        // the rider is drawn behind the water's surface tiles
constexpr float LandDepth = 0.5f;          // and back in front of them once off the turtle
constexpr float InstrumentHoldTime = 0.3f; // the instrument state ends this long after the last hit
constexpr float WallRight = 0.0f;          // probe angles, degrees
constexpr float WallUp = 90.0f;
constexpr float WallLeft = 180.0f;
constexpr float WallDown = 270.0f;
constexpr float TurnThreshold = 0.001f;    // a horizontal push below this leaves the facing alone

// The factor applies per call and is not scaled by dt: at friction 0.9 a speed of 10 becomes 9,
// then 8.1. A player without a body is left alone.
void dampVerticalSpeed(Zarkin* player)
{
    if (KinematicsComponent* body = bodyOf(player)) {
        body->velocity.y *= body->friction;
    }
}

void setTerminalVelocity(Zarkin* player, const DEVizedu2::Vec2& limit)
{
    if (KinematicsComponent* body = bodyOf(player)) {
        body->terminalVelocity = limit;
    }
}

bool keyHeld(int code)
{
    return InputSystem::isKeyDown(code);
}

} // namespace

// FallingState::onExit compares nextState with one of these addresses, so each state must stay a
// single object.
ZarkinTurtleState::InitState* const ZarkinTurtleState::Init = &initState;
ZarkinTurtleState::IdleState* const ZarkinTurtleState::Idle = &idleState;
ZarkinTurtleState::SwimmingState* const ZarkinTurtleState::Swimming = &swimmingState;
ZarkinTurtleState::FallingState* const ZarkinTurtleState::Falling = &fallingState;
ZarkinTurtleState::UseGhostState* const ZarkinTurtleState::UseGhost = &useGhostState;
ZarkinTurtleState::VaskmingState* const ZarkinTurtleState::Vaskming = &vaskmingState;
ZarkinTurtleState::DismountState* const ZarkinTurtleState::Dismount = &dismountState;

// Looks at the keys alone, so opposite keys held together, or a key held against a wall, still
// count as a move although the push may be zero.
bool wantsTurtleMove()
{
    const ZarkinControls& keys = Zarkin::controls;
    return keyHeld(keys.up) || keyHeld(keys.down) || keyHeld(keys.left) || keyHeld(keys.right);
}

bool wantsDismount()
{
    const ZarkinControls& keys = Zarkin::controls;
    const bool jumpPressed = InputSystem::isKeyTriggered(keys.jump1) || InputSystem::isKeyTriggered(keys.jump2);
    // Under the surface a jump press does nothing; the rider has to come up or be out of the
    // water.
    return (isAtWaterSurface() || !isInWater()) && jumpPressed;
}

void turtleSwimUpdate(Zarkin* player, float)
{
    if (isAtWaterSurface() || isInDeepWater()) {
        playSwimStroke();
    }
    const ZarkinControls& keys = Zarkin::controls;
    DEVizedu2::Vec2 push;
    // The wall is probed only for a held direction, and a blocked one adds nothing to the push.
    if (keyHeld(keys.left) && !probeWall(player, WallLeft)) {
        push.x = -1.0f;
    }
    if (keyHeld(keys.right) && !probeWall(player, WallRight)) {
        // Added rather than assigned, so left and right held together give -1 + 1 = 0 and the
        // rider stays neutral.
        push.x += 1.0f;
    }
    if (keyHeld(keys.down) && !probeWall(player, WallDown)) {
        push.y = -1.0f;
    }
    if (keyHeld(keys.up) && !probeWall(player, WallUp)) {
        push.y += 1.0f;
    }
    if (DEVizedu2::GraphicsComponent* sprite = graphicsOf(player)) {
        // The sprite faces left when not flipped; a purely vertical, cancelled or blocked push
        // keeps the last facing.
        if (push.x < -TurnThreshold) {
            sprite->flipX = false;
        } else if (push.x > TurnThreshold) {
            sprite->flipX = true;
        }
    }
    if (KinematicsComponent* body = bodyOf(player)) {
        body->velocity.y *= body->friction;
        // Added to the force so that whatever else has pushed the body in this step is kept.
        body->force += push * player->turtleSwimSpeed;
    }
}

void ZarkinTurtleState::InitState::onEnter(Zarkin* player)
{
    setGravity(player, false);
    setTerminalVelocity(player, player->turtleTerminalVelocity);
    player->ridingTurtle = true;
    setRotation(player, 0.0f);
    setDepth(player, RiderDepth);
    setBoxOffsets(player, Zarkin::turtleLandColliderScale, Zarkin::turtleLandColliderPos);
}

void ZarkinTurtleState::IdleState::onEnter(Zarkin* player)
{
    setAnimation(player, Zarkin::resources.mount, true);
}

void ZarkinTurtleState::IdleState::onUpdate(Zarkin* player, float)
{
    dampVerticalSpeed(player);
}

void ZarkinTurtleState::SwimmingState::onEnter(Zarkin* player)
{
    startAnimation(player, Zarkin::resources.mount);
    setBoxOffsets(player, Zarkin::turtleColliderScale, Zarkin::turtleColliderPos);
    // Falling leaves the land speed limit on the body when it exits, so the turtle's own is set
    // again here.
    setTerminalVelocity(player, player->turtleTerminalVelocity);
}

void ZarkinTurtleState::SwimmingState::onUpdate(Zarkin* player, float dt)
{
    turtleSwimUpdate(player, dt);
}

void ZarkinTurtleState::FallingState::onEnter(Zarkin* player)
{
    setTerminalVelocity(player, player->terminalVelocity);
    setGravity(player, true);
    setBoxOffsets(player, Zarkin::turtleLandColliderScale, Zarkin::turtleLandColliderPos);
}

void ZarkinTurtleState::FallingState::onExit(Zarkin* player)
{
    // Jumping off keeps the gravity on; the dismount's own exit sees to the rest.
    if (player->stateMachine && player->stateMachine->nextState == Dismount) {
        return;
    }
    // Done even when the rider is still out of the water, as after a ghost use; entering Falling
    // again turns gravity back on.
    setGravity(player, false);
    if (isAtWaterSurface() || isInDeepWater()) {
        // The splash at the pitch it last played with.
        if (DEVizedu2::Sound* splash = Zarkin::resources.splashSound.get()) {
            splash->play();
        }
        spawnSplashBubbles(player);
        spawnWaterSplash(player);
        spawnWaterBubbles(player);
    }
}

void ZarkinTurtleState::UseGhostState::onEnter(Zarkin* player)
{
    // The result is dropped because the rows out of this state depend only on the direction keys
    // and the water.
    static_cast<void>(tryUseGhost(player));
}

void ZarkinTurtleState::VaskmingState::onEnter(Zarkin* player)
{
    player->stateTimer = InstrumentHoldTime;
    setAnimation(player, Zarkin::resources.mountVask, true);
}

void ZarkinTurtleState::VaskmingState::onUpdate(Zarkin* player, float dt)
{
    turtleSwimUpdate(player, dt);
    if (isVaskKeyTriggered()) {
        vaskHit(player);
    } else {
        // An update with a hit skips the countdown. From 0.3 with updates of 0.125 and no hit, the
        // timer goes to 0.175, 0.05 and -0.075, and at zero or below the row back to Idle holds.
        player->stateTimer -= dt;
    }
    // Comes on top of the damping in turtleSwimUpdate, so vertical speed is multiplied by the
    // friction twice per update here: at 0.9, 10 drops to 8.1.
    dampVerticalSpeed(player);
}

// Put in the exit so that both ways out, Jumping and Falling, get the player's own body back.
// Anything else a turtle state changes on the player has to be restored here too.
void ZarkinTurtleState::DismountState::onExit(Zarkin* player)
{
    setGravity(player, true);
    setTerminalVelocity(player, player->terminalVelocity);
    player->ridingTurtle = false;
    setDepth(player, LandDepth);
    setBoxOffsets(player, Zarkin::ownBoxScaleOffset, Zarkin::ownBoxPositionOffset);
}

} // namespace ZarkinVask
