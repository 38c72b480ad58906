// Extends ZarkinStateMachine (ZarkinStateMachine.h).
// The hooks of the player's land states, the walking routine and the jump's rise.

#include <cmath>

#include "engine/core/InputSystem.h"
#include "engine/graphics/Animation.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "game/player/ghosts/kinds/BalloonGhost.h"
#include "game/player/ghosts/GhostUse.h"
#include "game/player/hero/PlayerLevelLink.h"
#include "game/player/hero/PlayerParts.h"
#include "game/player/ghosts/kinds/RocketGhost.h"
#include "game/player/hero/ZarkinControls.h"
#include "game/player/hero/ZarkinEffects.h"
#include "game/player/hero/ZarkinProbes.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "engine/math/Random.h"

namespace ZarkinVask {

// The body's limit from before the walk. It is a single shared value, saved on entering a walking
// state and put back by MovingState::onExit.
DEVizedu2::Vec2 walkTerminalVelocity;

namespace {

using DEVizedu2::InputSystem;
using DEVizedu2::KinematicsComponent;
using DEVizedu2::Vec2;
using Machine = ZarkinStateMachine;

constexpr float InstrumentHoldTime = 0.3f;  // an instrument state ends this long after the last hit
constexpr float WalkingHoldTime = 0.25f;    // the walk goes back to Moving this long after the last hit
constexpr float SlopeStep = 4.0f;           // feet further apart in height than this stand on a slope
constexpr float FootDistance = 45.0f;       // between the feet: the lean is atan(height difference / this)
constexpr float SlopeWallReach = 40.0f;     // a wall ray this short meets the slope's rise
constexpr float WallRight = 0.0f;           // probe angles, degrees
constexpr float WallLeft = 180.0f;
constexpr float Facing = 0.001f;            // a direction beyond this turns the sprite
constexpr float ShortestRise = 0.075f;      // a jump rises at least this long...
constexpr float LongestRise = 0.15f;        // ...and while a jump key is down, at most this long
constexpr float EarlyReleaseKick = -1500.0f; // downward kick per second of rise not taken, over the longest rise
constexpr float StickLowestPitch = 0.8f;
constexpr float StickPitchRange = 0.3f;
constexpr float RocketPush = 50000000.0f;   // horizontal force of the rocket, per update

enum class Slope { None, DownToTheRight, DownToTheLeft };

// The player's body. A player made without one gets a spare that nothing moves, so the hooks need no test
// at every step.
KinematicsComponent& body(Zarkin* player)
{
    if (KinematicsComponent* found = bodyOf(player)) {
        return *found;
    }
    static KinematicsComponent spare;
    return spare;
}

const DEVizedu2::State* currentStateOf(const Zarkin* player)
{
    return player->stateMachine ? player->stateMachine->currentState : nullptr;
}

const DEVizedu2::State* previousStateOf(const Zarkin* player)
{
    return player->stateMachine ? player->stateMachine->previousState : nullptr;
}

bool isWalkingState(const DEVizedu2::State* state)
{
    return state == Machine::Moving || state == Machine::MovingVaskming;
}

// The lean that makes the sprite follow the ground under its feet; none on a step too high for a slope.
float leanFor(float heightDifference)
{
    // A difference of 15 gives atan(15 / 45), about 0.32 radians. With one foot over nothing the
    // difference is infinite, with both it is not a number; either way the comparison fails and
    // the sprite stays upright.
    return std::fabs(heightDifference) < FootDistance ? std::atan(heightDifference / FootDistance) : 0.0f;
}

// Limits vertical speed to the horizontal limit, so slopes are not taken faster than level ground:
// (300, 900) becomes (300, 300). The old limit must be restored before this runs again, or the
// reduced one would be saved and the 900 lost.
void startWalkingSpeedLimit(Zarkin* player)
{
    KinematicsComponent& walker = body(player);
    walkTerminalVelocity = walker.terminalVelocity;
    walker.terminalVelocity = {walker.terminalVelocity.x, walker.terminalVelocity.x};
}

// The rise ends early when the jump key is let go; the rise not taken becomes a downward kick.
void jumpBoost(Zarkin* player, float dt)
{
    KinematicsComponent& jumper = body(player);
    // Gravity is off during the rise, so gravity being on means the rise has ended. This keeps the
    // kick to one per jump.
    if (jumper.hasGravity()) {
        return;
    }
    float& jumpTimer = Machine::Jumped->jumpTimer;
    jumpTimer += dt;
    // A key let go earlier than this takes effect once the shortest rise is over.
    if (jumpTimer < ShortestRise) {
        return;
    }
    if (jumpTimer < LongestRise && isJumpKeyDown()) {
        return;
    }
    setGravity(player, true);
    // Without the cap, an update that overshoots to 0.17 s would make the remaining time negative
    // and turn the kick upwards.
    jumpTimer = std::fmin(jumpTimer, LongestRise);
    // A rise ended at 0.09 s leaves 0.06 s, which gives 0.06 * -1500 / 0.15 = -600 times the
    // inverse mass. A full rise gives no kick.
    jumper.velocity.y += jumper.inverseMass * (LongestRise - jumpTimer) * EarlyReleaseKick / LongestRise;
    jumpTimer = LongestRise;
}

void useGhostOnEnter(Zarkin* player)
{
    // Leaving Idle has just switched gravity on, so a throw from the ground switches it off again.
    if (isOnGround(player)) {
        setGravity(player, false);
    }
    // The state is entered even when no ghost can be used; the player then hears the refusal and
    // keeps its animation.
    if (tryUseGhost(player)) {
        setAnimation(player, Zarkin::resources.throwing, false);
    } else {
        DEVizedu2::playSound(Zarkin::resources.cantChangeGhostSound);
    }
    Machine::UseGhost->useTimer = 0.0f;
}

float rocketPush(const Zarkin* player)
{
    return isFacingRight(player) ? RocketPush : -RocketPush;
}

} // namespace

// Walks, or steers in the air, by adding a sideways force for the held keys. The probes come first
// because a blocked direction counts as not held. Footsteps, slopes and leaning apply to the two
// walking states; a walk carried on beneath a throw has the throw as its current state and skips
// them.
void moveUpdate(Zarkin* player, float dt)
{
    const ZarkinControls& keys = Zarkin::controls;
    float direction = 0.0f;
    // A side that is not probed keeps distance 0 and so passes the slope test below. This is what
    // gives a downhill walk its slanted push.
    float leftDistance = 0.0f;
    float rightDistance = 0.0f;
    float highDistance = 0.0f;
    if (InputSystem::isKeyDown(keys.left) && !probeWall(player, WallLeft, leftDistance, highDistance)) {
        direction = -1.0f;
    }
    if (InputSystem::isKeyDown(keys.right) && !probeWall(player, WallRight, rightDistance, highDistance)) {
        // Added rather than assigned, so both keys cancel out. If a wall blocks the left, both
        // keys together move the player right.
        direction += 1.0f;
    }
    // Returns before the velocity is touched, so a player falling without a held key keeps its
    // drift.
    if (direction == 0.0f) {
        return;
    }

    playFootstep(player, dt);
    KinematicsComponent& walker = body(player);
    // Starting from zero keeps the speed from building up over updates and lets the player turn
    // without braking first.
    walker.velocity.x = 0.0f;

    float leftFoot = 0.0f;
    float rightFoot = 0.0f;
    probeGround(player, leftFoot, rightFoot);
    const float heightDifference = leftFoot - rightFoot;
    Slope slope = Slope::None;
    if (isWalkingState(currentStateOf(player))) {
        if (std::fabs(heightDifference) >= SlopeStep) {
            // The distances run downwards, so the longer one marks the lower side: 5 under the
            // left foot and 20 under the right means the ground drops to the right.
            slope = leftFoot < rightFoot ? Slope::DownToTheRight : Slope::DownToTheLeft;
            // Drops the vertical speed left from the last update, so the slanted push alone sets
            // the movement along the slope.
            walker.velocity.y = 0.0f;
        }
        if (std::fabs(heightDifference) < FootDistance) {
            setRotation(player, std::atan(heightDifference / FootDistance));
        }
    }

    Vec2 push{1.0f, 0.0f};
    // On ground falling to the right, walking right leaves leftDistance at 0, and the push is
    // right and down. Walking left uphill, a low ray hit at 35 is beyond the wall limit of 30 but
    // within 40; the direction of -1 then turns the push into left and up.
    if (slope == Slope::DownToTheRight && leftDistance < SlopeWallReach) {
        push = {1.0f, -1.0f};
    } else if (slope == Slope::DownToTheLeft && rightDistance < SlopeWallReach) {
        push = {1.0f, 1.0f};
    }
    // Gives the slanted push the same strength as the level one, about 0.71 on each axis.
    push.normalize();

    if (DEVizedu2::GraphicsComponent* graphics = graphicsOf(player)) {
        if (direction < -Facing) {
            graphics->flipX = false;
        } else if (direction > Facing) {
            graphics->flipX = true;
        }
    }
    // Added to the force already there, so the balloon's lift survives the steering.
    walker.force += push * (direction * player->moveForce);
}

void ZarkinStateMachine::IdleState::onEnter(Zarkin* player)
{
    // Relies on previousState already naming the state just left when the enter hook runs.
    if (previousStateOf(player) == Falling) {
        spawnTouchdownDust(player);
    }
    player->stateTimer = 0.0f;
    keepOrSetAnimation(player, Zarkin::resources.idle, true);
    setGravity(player, false);
    setLevelPlayerActive(false);
}

void ZarkinStateMachine::IdleState::onUpdate(Zarkin* player, float dt)
{
    player->stateTimer += dt;
    // Cleared on each update, so pushes from outside do not make a standing player slide.
    body(player).velocity = {};
}

void ZarkinStateMachine::IdleState::onExit(Zarkin* player)
{
    setGravity(player, true);
    setLevelPlayerActive(true);
    clearLevelActions();
}

// Sets gravity and the level's player flag again, because IdleState::onExit has just switched both
// on. The animation plays once, and its end takes the player back to Idle.
void ZarkinStateMachine::CuteIdleState::onEnter(Zarkin* player)
{
    setAnimation(player, Zarkin::resources.cuteIdle, false);
    setGravity(player, false);
    setLevelPlayerActive(false);
}

void ZarkinStateMachine::MovingState::onEnter(Zarkin* player)
{
    setAnimation(player, Zarkin::resources.run, true);
    startWalkingSpeedLimit(player);
}

void ZarkinStateMachine::MovingState::onUpdate(Zarkin* player, float dt)
{
    moveUpdate(player, dt);
}

void ZarkinStateMachine::MovingState::onExit(Zarkin* player)
{
    KinematicsComponent& walker = body(player);
    // The climbing or descending speed of a slope must not carry over into the next state.
    walker.velocity.y = 0.0f;
    walker.terminalVelocity = walkTerminalVelocity;
}

void ZarkinStateMachine::MovingVaskmingState::onEnter(Zarkin* player)
{
    holdTime = WalkingHoldTime;
    swapAnimationKeepingPhase(player, Zarkin::resources.runVask);
    if (DEVizedu2::AnimationComponent* animation = animationOf(player)) {
        // The swap takes no looping argument, so the flag is set here.
        animation->looping = true;
    }
    hitTimer = 0.0f;
    startWalkingSpeedLimit(player);
}

void ZarkinStateMachine::MovingVaskmingState::onUpdate(Zarkin* player, float dt)
{
    if (isVaskKeyTriggered()) {
        vaskHit(player);
        // Cleared before the time step is added below, so the update of a hit already counts
        // towards the hold time.
        hitTimer = 0.0f;
    }
    moveUpdate(player, dt);
    hitTimer += dt;
}

void ZarkinStateMachine::JumpingState::onEnter(Zarkin* player)
{
    const auto& jumps = Zarkin::resources.jumpSounds;
    DEVizedu2::playSound(jumps[static_cast<std::size_t>(DEVizedu2::randomBelow(static_cast<int>(jumps.size())))]);
    KinematicsComponent& jumper = body(player);
    // Makes take-off speed independent of earlier vertical motion: a jump force of 800 with an
    // inverse mass of 0.5 gives 400 each time.
    jumper.velocity.y = 0.0f;
    jumper.velocity.y += player->jumpForce * jumper.inverseMass;
    setAnimation(player, Zarkin::resources.jump, false);
    // The timer belongs to the Jumped state, whose update counts the rise, but it has to start at
    // take-off.
    Jumped->jumpTimer = 0.0f;
    // jumpBoost takes gravity being off as the sign of a running rise; with gravity on, the jump
    // could not be cut short.
    setGravity(player, false);
    setRotation(player, 0.0f);
}

void ZarkinStateMachine::JumpedState::onUpdate(Zarkin* player, float dt)
{
    jumpBoost(player, dt);
    moveUpdate(player, dt);
}

void ZarkinStateMachine::JumpedState::onExit(Zarkin* player)
{
    if (DEVizedu2::AnimationComponent* animation = animationOf(player)) {
        // The jump animation was started without looping, and the flag is put back for what
        // follows.
        animation->looping = true;
    }
}

void ZarkinStateMachine::FallingState::onEnter(Zarkin* player)
{
    keepOrSetAnimation(player, Zarkin::resources.fall, true);
    setGravity(player, true);
    fallTimer = 0.0f;
    setRotation(player, 0.0f);
}

void ZarkinStateMachine::FallingState::onUpdate(Zarkin* player, float dt)
{
    fallTimer += dt;
    moveUpdate(player, dt);
}

void ZarkinStateMachine::FallingState::onExit(Zarkin* player)
{
    // Measures the ground once more, so the sprite already leans with a slope on landing, before
    // the walking routine has run.
    float leftFoot = 0.0f;
    float rightFoot = 0.0f;
    probeGround(player, leftFoot, rightFoot);
    setRotation(player, leanFor(leftFoot - rightFoot));
    DEVizedu2::playSound(DEVizedu2::ResourceManager::get<DEVizedu2::Sound>(LandSoundFile));
    if (DEVizedu2::AnimationComponent* animation = animationOf(player)) {
        animation->looping = true;
    }
}

void ZarkinStateMachine::VaskmingState::onEnter(Zarkin* player)
{
    // Idle counts this same timer upwards, so it has to be set afresh before it can count down
    // here.
    player->stateTimer = InstrumentHoldTime;
    startAnimation(player, Zarkin::resources.vask);
    setGravity(player, false);
}

void ZarkinStateMachine::VaskmingState::onUpdate(Zarkin* player, float dt)
{
    if (isVaskKeyTriggered()) {
        vaskHit(player);
    } else {
        // Time does not run in the update of a hit.
        player->stateTimer -= dt;
    }
}

void ZarkinStateMachine::UseGhostState::onEnter(Zarkin* player)
{
    useGhostOnEnter(player);
}

void ZarkinStateMachine::UseGhostState::onUpdate(Zarkin* player, float dt)
{
    // The throw goes on with whatever the player was doing: walking, falling or hanging on.
    DEVizedu2::State* previous = player->stateMachine ? player->stateMachine->previousState : nullptr;
    // When one throw follows another the previous state is this one, and updating it would call
    // this hook again without end.
    if (previous && previous != this) {
        previous->update(player, dt);
    }
    useTimer += dt;
    Jumped->jumpTimer += dt;
}

void ZarkinStateMachine::BalloonUseGhostState::onEnter(Zarkin* player)
{
    useGhostOnEnter(player);
}

void ZarkinStateMachine::StuckState::onEnter(Zarkin* player)
{
    setAnimation(player, Zarkin::resources.stuck, true);
    setGravity(player, false);
    // With gravity off and the speed cleared, the player hangs where it touched.
    body(player).velocity = {};
    const float r = DEVizedu2::randomUnit();
    if (DEVizedu2::Sound* stick = Zarkin::resources.stickSound.get()) {
        stick->setFrequency(StickLowestPitch + StickPitchRange * r);
        stick->play();
    }
    setRotation(player, 0.0f);
}

void ZarkinStateMachine::StuckState::onExit(Zarkin* player)
{
    setGravity(player, true);
    DEVizedu2::playSound(Zarkin::resources.unstickSound);
}

void ZarkinStateMachine::BalloonMovementState::onEnter(Zarkin* player)
{
    KinematicsComponent& floater = body(player);
    // When the balloon flight resumes after a throw, onExit has already restored the body's limit,
    // so the reduced limit is not scaled a second time.
    savedTerminalVelocity = floater.terminalVelocity;
    floater.terminalVelocity = {BalloonGhost::movementScaleX * savedTerminalVelocity.x, BalloonGhost::maxForceY};
    // A throw from the balloon comes back here with its lift intact. Starting again from the
    // initial force would undo the growth so far.
    if (previousStateOf(player) != BalloonUseGhost) {
        lift = BalloonGhost::initialForceY;
        floater.force.y += lift;
        setRotation(player, 0.0f);
    }
    // Gravity stays on during the flight, and the lift works against it.
    setGravity(player, true);
}

void ZarkinStateMachine::BalloonMovementState::onUpdate(Zarkin* player, float dt)
{
    // Done here rather than on entry, so the holding animation also returns after a throw has
    // replaced it.
    keepOrSetAnimation(player, DEVizedu2::ResourceManager::get<DEVizedu2::Animation>(HoldBalloonAnimationFile), true);
    // Grows with time, not with the number of updates: from 1000 with a growth of 500, the lift is
    // 1500 after one second.
    lift += BalloonGhost::forceGrowthY * dt;
    body(player).force.y += lift;
    moveUpdate(player, dt);
}

void ZarkinStateMachine::BalloonMovementState::onExit(Zarkin* player)
{
    body(player).terminalVelocity = savedTerminalVelocity;
}

void ZarkinStateMachine::RocketMovementState::onEnter(Zarkin* player)
{
    setRotation(player, 0.0f);
    const auto mount = DEVizedu2::ResourceManager::get<DEVizedu2::Animation>(MountAnimationFile);
    keepOrSetAnimation(player, mount, true);
    KinematicsComponent& rider = body(player);
    savedTerminalVelocity = rider.terminalVelocity;
    // Only the horizontal limit is scaled. The vertical one can stay, as gravity is off and the
    // vertical speed is cleared below, which keeps the flight level.
    rider.terminalVelocity.x = RocketGhost::movementScaleX * savedTerminalVelocity.x;
    setGravity(player, false);
    rider.velocity.y = 0.0f;
    // This first push is given whatever applyConstantForce says; the flag decides whether onUpdate
    // repeats it.
    rider.force.x += rocketPush(player);
    startAnimation(player, mount);
}

void ZarkinStateMachine::RocketMovementState::onUpdate(Zarkin* player, float)
{
    if (RocketGhost::applyConstantForce) {
        body(player).force.x += rocketPush(player);
    }
}

void ZarkinStateMachine::RocketMovementState::onExit(Zarkin* player)
{
    body(player).terminalVelocity = savedTerminalVelocity;
    setGravity(player, true);
}

void ZarkinStateMachine::RocketPlacingState::onEnter(Zarkin* player)
{
    // Stops the rise or fall but leaves the horizontal speed as it is.
    body(player).velocity.y = 0.0f;
}

} // namespace ZarkinVask
