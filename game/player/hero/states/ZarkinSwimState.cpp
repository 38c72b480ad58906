// The hooks of the player's swim states and the routines they share.

#include "engine/core/Core.h"
#include "game/player/hero/states/ZarkinSwimState.h"

#include "engine/core/InputSystem.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/math/Random.h"
#include "engine/physics/TileCollision.h"
#include "engine/sound/Sound.h"
#include "game/player/ghosts/GhostUse.h"
#include "game/player/hero/PlayerParts.h"
#include "game/player/hero/SwimEffects.h"
#include "game/player/hero/ZarkinControls.h"
#include "game/player/hero/ZarkinProbes.h"

namespace ZarkinVask {

namespace {

ZarkinSwimState::InitState initState;
ZarkinSwimState::FloatingState floatingState;
ZarkinSwimState::SwimmingState swimmingState;
ZarkinSwimState::SwimmingVaskmingState swimmingVaskmingState;
ZarkinSwimState::UseGhostState useGhostState;
ZarkinSwimState::VaskmingState vaskmingState;
ZarkinSwimState::ExitWaterState exitWaterState;

using DEVizedu2::KinematicsComponent;

constexpr float SwimDepth = -1.5f;          // in water the player is drawn behind the water's surface tiles
constexpr float LandDepth = 0.5f;           // and back in front of them when it leaves
constexpr float FastRise = 300.0f;          // a rise faster than this is capped at it
constexpr float SurfaceSpeedLimit = 45.0f;  // at the surface the vertical limit decays toward this
constexpr float SurfaceDecay = 0.5f;        // of the limit, per second
constexpr float InstrumentHoldTime = 0.3f;  // the instrument state ends this long after the last hit
constexpr float SwimmingHoldTime = 0.25f;   // the swim goes on without the instrument this long after entry
constexpr float InstrumentLean = 0.6235988f; // radians the swimmer leans back while playing
constexpr float SplashLowestPitch = 0.7f;
constexpr float SplashHighestPitch = 1.1f;

void setDepth(Zarkin* player, float depth)
{
    if (DEVizedu2::TransformComponent* transform = transformOf(player)) {
        transform->zOrder = depth;
    }
    if (DEVizedu2::GraphicsSystem* graphics = DEVizedu2::Core::system<DEVizedu2::GraphicsSystem>()) {
        graphics->sortPending = true;
    }
}

void stopOwnEmitters(const Zarkin* player)
{
    if (DEVizedu2::ParticleManager* particles = DEVizedu2::ParticleManager::current()) {
        particles->stopEmittersOf(player->id);
    }
}

void restoreTerminalVelocity(Zarkin* player)
{
    if (KinematicsComponent* body = bodyOf(player)) {
        body->terminalVelocity = ZarkinSwimState::Floating->savedTerminalVelocity;
    }
}

bool isWaterSurfaceAt(const DEVizedu2::Vec2& point)
{
    return DEVizedu2::tileCollisionIdAt(DEVizedu2::WaterLayer, point) ==
           DEVizedu2::toInt(DEVizedu2::TileCollisionId::WaterSurface);
}

void strikeOrCountDown(Zarkin* player, float dt)
{
    if (isVaskKeyTriggered()) {
        vaskHit(player);
    } else {
        player->stateTimer -= dt;
    }
}

} // namespace

ZarkinSwimState::InitState* const ZarkinSwimState::Init = &initState;
ZarkinSwimState::FloatingState* const ZarkinSwimState::Floating = &floatingState;
ZarkinSwimState::SwimmingState* const ZarkinSwimState::Swimming = &swimmingState;
ZarkinSwimState::SwimmingVaskmingState* const ZarkinSwimState::SwimmingVaskming = &swimmingVaskmingState;
ZarkinSwimState::UseGhostState* const ZarkinSwimState::UseGhost = &useGhostState;
ZarkinSwimState::VaskmingState* const ZarkinSwimState::Vaskming = &vaskmingState;
ZarkinSwimState::ExitWaterState* const ZarkinSwimState::ExitWater = &exitWaterState;

void floatUpdate(Zarkin* player, float dt)
{
    KinematicsComponent* body = bodyOf(player);
    const DEVizedu2::TransformComponent* transform = transformOf(player);
    if (!body || !transform) {
        return;
    }
    const float savedX = ZarkinSwimState::Floating->savedTerminalVelocity.x;
    if (body->velocity.y > FastRise) {
        body->terminalVelocity = {savedX, FastRise};
    }
    if (isWaterSurfaceAt(transform->position) && body->terminalVelocity.y > SurfaceSpeedLimit) {
        body->terminalVelocity = {savedX, body->terminalVelocity.y * (1.0f - SurfaceDecay * dt)};
    }
}

bool wantsExitWater(const Zarkin* player)
{
    const ZarkinControls& keys = Zarkin::controls;
    const bool jumpPressed =
        DEVizedu2::InputSystem::isKeyTriggered(keys.jump1) || DEVizedu2::InputSystem::isKeyTriggered(keys.jump2);
    return (!player->inputLocked && jumpPressed && isAtWaterSurface()) || !isInWater();
}

void playSwimStroke()
{
    auto& strokes = Zarkin::resources.swimSounds;
    for (const ZarkinResources::SoundHandle& stroke : strokes) {
        if (stroke && stroke->isPlaying()) {
            return;
        }
    }
    const auto pick = static_cast<std::size_t>(DEVizedu2::randomBelow(static_cast<int>(strokes.size())));
    if (DEVizedu2::Sound* stroke = strokes[pick].get()) {
        stroke->play();
    }
}

void playSplashSound()
{
    const float pitch = DEVizedu2::randomInRange(SplashLowestPitch, SplashHighestPitch);
    if (DEVizedu2::Sound* splash = Zarkin::resources.splashSound.get()) {
        splash->setFrequency(pitch);
        splash->play();
    }
}

void ZarkinSwimState::InitState::onEnter(Zarkin* player)
{
    // The physics lifts only bodies under gravity, and a walk begun while playing the instrument on land (which
    // switches gravity off) can reach the water without a fall that would switch it back on.
    setGravity(player, true);
    setRotation(player, 0.0f);
    setDepth(player, SwimDepth);
    setAnimation(player, Zarkin::resources.swimIdle, true);
    // Effects of the player's own still running (the bubbles of an earlier dip) end before the splash starts.
    stopOwnEmitters(player);
    spawnSplashBubbles(player);
    spawnWaterSplash(player);
    spawnWaterBubbles(player);
    playSplashSound();
}

void ZarkinSwimState::FloatingState::onEnter(Zarkin* player)
{
    setRotation(player, 0.0f);
    setAnimation(player, Zarkin::resources.swimIdle, true);
    if (const KinematicsComponent* body = bodyOf(player)) {
        savedTerminalVelocity = body->terminalVelocity;
    }
}

void ZarkinSwimState::FloatingState::onUpdate(Zarkin* player, float dt)
{
    floatUpdate(player, dt);
}

void ZarkinSwimState::FloatingState::onExit(Zarkin* player)
{
    restoreTerminalVelocity(player);
}

void ZarkinSwimState::SwimmingState::onEnter(Zarkin* player)
{
    setRotation(player, 0.0f);
    setAnimation(player, Zarkin::resources.swim, true);
}

void ZarkinSwimState::SwimmingState::onUpdate(Zarkin* player, float dt)
{
    playSwimStroke();
    floatUpdate(player, dt);
    moveUpdate(player, dt);
}

void ZarkinSwimState::SwimmingState::onExit(Zarkin* player)
{
    restoreTerminalVelocity(player);
}

void ZarkinSwimState::SwimmingVaskmingState::onEnter(Zarkin* player)
{
    holdTime = SwimmingHoldTime;
    swapAnimationKeepingPhase(player, Zarkin::resources.swimVask);
    if (DEVizedu2::AnimationComponent* animation = animationOf(player)) {
        animation->looping = true;
    }
    hitTimer = 0.0f;
}

void ZarkinSwimState::SwimmingVaskmingState::onUpdate(Zarkin* player, float dt)
{
    hitTimer += dt;
    setRotation(player, isFacingRight(player) ? -InstrumentLean : InstrumentLean);
    playSwimStroke();
    floatUpdate(player, dt);
    moveUpdate(player, dt);
    strikeOrCountDown(player, dt);
}

void ZarkinSwimState::SwimmingVaskmingState::onExit(Zarkin* player)
{
    setRotation(player, 0.0f);
    restoreTerminalVelocity(player);
}

void ZarkinSwimState::UseGhostState::onEnter(Zarkin* player)
{
    // The land use turns gravity off when the feet touch ground, which in water would also switch off the
    // lift (the physics lifts only bodies under gravity): a use on the pool's floor would keep the swimmer
    // there for good. The use in water leaves gravity as it found it, unless the ghost has taken the hero
    // into a state of its own (a rocket ride switches gravity off as it starts): that state decides.
    const KinematicsComponent* body = bodyOf(player);
    const bool hadGravity = body && body->hasGravity();
    ZarkinStateMachine::UseGhost->onEnter(player);
    const bool stillUsing = player->stateMachine && player->stateMachine->currentState == this;
    if (hadGravity && stillUsing) {
        setGravity(player, true);
    }
}

void ZarkinSwimState::VaskmingState::onEnter(Zarkin* player)
{
    player->stateTimer = InstrumentHoldTime;
    setAnimation(player, Zarkin::resources.swimVask, true);
}

void ZarkinSwimState::VaskmingState::onUpdate(Zarkin* player, float dt)
{
    floatUpdate(player, dt);
    strikeOrCountDown(player, dt);
}

void ZarkinSwimState::VaskmingState::onExit(Zarkin* player)
{
    restoreTerminalVelocity(player);
}

void ZarkinSwimState::ExitWaterState::onExit(Zarkin* player)
{
    setDepth(player, LandDepth);
    playSplashSound();
    stopOwnEmitters(player);
    spawnWaterSplash(player);
    spawnWaterDrips(player);
}

} // namespace ZarkinVask
