/*
 * Starts a ride on the rocket, keeps the rocket with the player during it and ends it. beginUse
 * fills rideTimer and puts the player into RocketMovement. updateUse counts the timer down, and a
 * permitted jump or a solid tile found by checkWallAhead sets it to zero, so a single test at the
 * end of updateUse starts the fall whatever the reason. endUse puts back the depth that beginUse
 * saved, so it relies on beginUse having run first. The settings are static members, so
 * constructing a rocket reads them again for all rockets.
 */
#include "game/player/ghosts/kinds/RocketGhost.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/Core.h"
#include "engine/core/InputSystem.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/particles/EmitterPlacement.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/objects/TransformComponent.h"
#include "engine/objects/TypeRegistry.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/physics/TileCollision.h"
#include "engine/resources/ResourceManager.h"
#include "engine/serialization/GameSettings.h"
#include "engine/sound/Sound.h"
#include "engine/tiles/LevelSystem.h"
#include "game/player/ghosts/GhostGeometry.h"
#include "game/player/ghosts/GhostStateMachine.h"
#include "game/player/hero/PlayerParts.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/states/ZarkinStateMachine.h"

namespace ZarkinVask {

namespace {

const DEVizedu2::TypeRegistration<RocketGhost> registration("RocketGhost");

constexpr const char* DormantAnimationFile = "Resources/Ghosts/RocketGhost_Dormant.anim";

constexpr const char* SmokeImageA = "Resources/Particles/BombSmoke_Gray_02.png";
constexpr const char* SmokeImageB = "Resources/Particles/BombSmoke_Gray_03.png";
constexpr const char* SparkImage = "Resources/Particles/BombSparks_Yellow_04.png";
// The three rays start at these fractions of the player's height above its centre (the last at the rocket).
constexpr float UpperRayHeight = 0.375f;

// Clears the settings before reading, so a missing key gives 0 or false even when an earlier
// rocket had read a value. An activeTime of 0 ends the ride in its first update.
void readRocketSettings()
{
    RocketGhost::activeTime = 0.0f;
    RocketGhost::movementScaleX = 0.0f;
    RocketGhost::applyConstantForce = false;
    RocketGhost::placingAnimation = false;
    RocketGhost::dismountAllowed = false;
    RocketGhost::jumpDismount = false;
    DEVizedu2::GameSettings settings;
    if (!settings.holdsKeys()) {
        return;
    }
    DEVizedu2::VirtualReader& reader = settings.reader();
    reader.read("RocketGhost_ActiveTime", RocketGhost::activeTime);
    reader.read("RocketGhost_MovementScaleX", RocketGhost::movementScaleX);
    reader.read("RocketGhost_ApplyConstantForce", RocketGhost::applyConstantForce);
    reader.read("RocketGhost_PlacingAnimation", RocketGhost::placingAnimation);
    reader.read("RocketGhost_CanDismount", RocketGhost::dismountAllowed);
    reader.read("RocketGhost_JumpDismount", RocketGhost::jumpDismount);
}

void requestSort()
{
    DEVizedu2::requestDrawSort();
}

} // namespace

RocketGhost::RocketGhost()
{
    namespace ResourceManager = DEVizedu2::ResourceManager;
    using DEVizedu2::Animation;
    kind = GhostKind::Rocket;
    dormantAnimation = ResourceManager::get<Animation>(DormantAnimationFile);
    readRocketSettings();
    firingAnimation = ResourceManager::get<Animation>("Resources/Ghosts/RocketGhost_Firing.anim");
    deadAnimation = ResourceManager::get<Animation>("Resources/Ghosts/RocketGhost_Dead.anim");
    screamSound = ResourceManager::get<DEVizedu2::Sound>("Resources/Sounds/FX/Ghosts/Rocket_Scream.sound");
}

void RocketGhost::beginUse()
{
    DEVizedu2::playSound(DEVizedu2::ResourceManager::get<DEVizedu2::Sound>(FireSoundFile));
    DEVizedu2::playSound(screamSound);
    if (DEVizedu2::KinematicsComponent* rocketBody = body()) {
        rocketBody->velocity = {};
    }
    DEVizedu2::TransformComponent* place = transform();
    if (place) {
        place->scale = rideScale;
        // Must be read before the depth is changed below, as endUse restores the rocket's depth
        // from this copy alone.
        savedZOrder = place->zOrder;
    }
    rideTimer = activeTime;
    if (Zarkin* player = Zarkin::instance) {
        if (DEVizedu2::KinematicsComponent* playerBody = bodyOf(player)) {
            playerBody->velocity = {};
        }
        if (player->stateMachine) {
            player->stateMachine->changeState(ZarkinStateMachine::RocketMovement, 0.0f);
        }
        if (DEVizedu2::GraphicsComponent* sprite = graphics()) {
            // updateUse reads this flag again to choose the side on which the rocket is held.
            sprite->flipX = !isFacingRight(player);
        }
        if (DEVizedu2::TransformComponent* playerPlace = transformOf(player)) {
            if (place) {
                place->zOrder = playerPlace->zOrder - 1.0f;
                requestSort();
            }
            playerPlace->position.y += MountLift;
        }
    }
    if (DEVizedu2::AnimationComponent* look = animation()) {
        look->setAnimation(firingAnimation);
    }
    // endUse leaves the rocket a quarter turn round, so one that is used again has to be levelled
    // here.
    if (place) {
        place->rotation = 0.0f;
    }
    spawnSmoke();
    spawnSparks();
}

void RocketGhost::updateUse(float dt)
{
    rideTimer -= dt;
    if (Zarkin* player = Zarkin::instance) {
        const DEVizedu2::TransformComponent* playerPlace = transformOf(player);
        DEVizedu2::TransformComponent* place = transform();
        if (playerPlace && place) {
            const DEVizedu2::GraphicsComponent* sprite = graphics();
            // Facing right (not flipped), a player at x 100 has the rocket at 70; facing left, at
            // 130. In both cases the rocket is 40 below.
            const float side = sprite && sprite->flipX ? rideOffset.x : -rideOffset.x;
            place->position = playerPlace->position + DEVizedu2::Vec2{side, rideOffset.y};
        }
        const ZarkinControls& keys = Zarkin::controls;
        const bool jumpPressed = DEVizedu2::InputSystem::isKeyTriggered(keys.jump1) ||
                                 DEVizedu2::InputSystem::isKeyTriggered(keys.jump2);
        // Zeroing the timer drops the rocket at the end of this same update, while dismount only
        // deals with the player.
        if (dismountAllowed && jumpPressed) {
            rideTimer = 0.0f;
            dismount();
        }
        checkWallAhead();
        DEVizedu2::AnimationComponent* playerLook = animationOf(player);
        // Puts the mount animation back if something else has replaced it. The comparison keeps a
        // running one from being set again on every update.
        if (playerLook && playerLook->getAnimation() != Zarkin::resources.mount) {
            playerLook->setAnimation(Zarkin::resources.mount);
            playerLook->looping = true;
        }
    }
    // The one place where the ride ends: time run out, a jump and a solid tile ahead all arrive
    // here as a timer at or below zero.
    if (rideTimer <= 0.0f && stateMachine) {
        stateMachine->changeState(GhostStateMachine::FallingRocket, 0.0f);
    }
}

// Changes the player's state only. Callers also set rideTimer to zero, or the rocket would go on
// being ridden without its rider.
void RocketGhost::dismount()
{
    Zarkin* player = Zarkin::instance;
    if (!player || !player->stateMachine) {
        return;
    }
    // The cast gives both branches of the conditional the same pointer type.
    player->stateMachine->changeState(
        jumpDismount ? static_cast<DEVizedu2::State*>(ZarkinStateMachine::Jumping) : ZarkinStateMachine::Falling, 0.0f);
}

// Casts horizontal rays from the player's x in the direction it faces: above its centre, at its
// centre and at the height of the rocket's centre. Without a tile map, or collider bounds for
// both, it does nothing.
void RocketGhost::checkWallAhead()
{
    Zarkin* player = Zarkin::instance;
    DEVizedu2::LevelSystem* level = DEVizedu2::Core::system<DEVizedu2::LevelSystem>();
    if (!player || !level || !level->getTileMap()) {
        return;
    }
    DEVizedu2::Vec2 playerCentre;
    DEVizedu2::Vec2 rocketCentre;
    float playerHeight = 0.0f;
    float rocketHeight = 0.0f;
    if (!getColliderBounds(player, &playerCentre, nullptr, &playerHeight) ||
        !getColliderBounds(this, &rocketCentre, nullptr, &rocketHeight)) {
        return;
    }
    const bool facingRight = isFacingRight(player);
    const DEVizedu2::Vec2 direction{facingRight ? 1.0f : -1.0f, 0.0f};
    // The reach is counted from the player's centre and shrinks as the two centres move apart: a
    // rocket height of 80 with centres 30 apart leaves 50.
    const float reach = rocketHeight - std::fabs(playerCentre.x - rocketCentre.x);
    const DEVizedu2::Vec2 origins[] = {
        {playerCentre.x, playerCentre.y + UpperRayHeight * playerHeight},
        playerCentre,
        {playerCentre.x, rocketCentre.y},
    };
    for (const DEVizedu2::Vec2& origin : origins) {
        const float distance = castWorldRay(origin, direction);
        // Written as a negated comparison so that a NaN distance is skipped as well as one that is
        // too far.
        if (!(distance <= reach)) {
            continue;
        }
        // One unit past the hit, so that the lookup falls inside the tile and not on its edge: a
        // hit at 20 is looked up at 21.
        const DEVizedu2::Vec2 probe = origin + direction * (distance + 1.0f);
        // This local id is a tile's collision id and hides the id that endUse hands to the
        // particle manager.
        const int id = DEVizedu2::tileCollisionIdAt(DEVizedu2::TerrainLayer, probe);
        using Id = DEVizedu2::TileCollisionId;
        if (id == static_cast<int>(Id::Solid) || id == static_cast<int>(Id::DestructibleSolid)) {
            rideTimer = 0.0f;
            dismount();
        } else if (id != static_cast<int>(Id::None) && id != -1) {
            // Reached by any other tile kind; None and -1 change nothing. The ride goes on, as the
            // timer is left alone.
            setGravity(player, true);
        }
    }
}

void RocketGhost::endUse()
{
    DEVizedu2::TransformComponent* place = transform();
    if (place) {
        place->zOrder = savedZOrder;
        requestSort();
    }
    if (DEVizedu2::AnimationComponent* look = animation()) {
        look->setAnimation(deadAnimation);
    }
    Zarkin* player = Zarkin::instance;
    if (place) {
        place->scale = deadScale;
        const float quarter = std::numbers::pi_v<float> / 2.0f;
        // A quarter turn, clockwise or counterclockwise by the way the player faces; without a
        // player it is the positive one.
        place->rotation = player && isFacingRight(player) ? -quarter : quarter;
    }
    // Lets go of a player who is still riding when the time runs out. One whom dismount has
    // already sent to Jumping has left RocketMovement and keeps its jump.
    if (player && player->stateMachine && player->stateMachine->currentState == ZarkinStateMachine::RocketMovement) {
        player->stateMachine->changeState(ZarkinStateMachine::Falling, 0.0f);
    }
    if (DEVizedu2::ParticleManager* particles = DEVizedu2::ParticleManager::current()) {
        particles->stopEmittersOf(id);
    }
}

// Adds two emitters that differ in image and depth offset. They belong to this ghost, so endUse
// can stop them through its id.
void RocketGhost::spawnSmoke()
{
    DEVizedu2::addOwnedEmitter(*this, DEVizedu2::ParticleEffect::RocketSmoke, -0.02f, SmokeImageA);
    DEVizedu2::addOwnedEmitter(*this, DEVizedu2::ParticleEffect::RocketSmoke, -0.03f, SmokeImageB);
}

void RocketGhost::spawnSparks()
{
    DEVizedu2::addOwnedEmitter(*this, DEVizedu2::ParticleEffect::RocketSpark, -0.01f, SparkImage);
}

} // namespace ZarkinVask
