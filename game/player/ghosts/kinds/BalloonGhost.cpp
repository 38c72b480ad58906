/*
 * Carries the player through the air for a limited time. beginUse fills floatTimer and moves the
 * player's state machine to BalloonMovement; updateUse keeps the balloon beside the player and
 * counts down, and an allowed jump just empties the timer, so both endings go through the same
 * check. That check sends the ghost to FallingBalloon, and endUse releases the player. The tuning
 * values are static and are read again whenever a balloon is constructed.
 */
#include "game/player/ghosts/kinds/BalloonGhost.h"


#include "engine/core/InputSystem.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/objects/TransformComponent.h"
#include "engine/objects/TypeRegistry.h"
#include "engine/resources/ResourceManager.h"
#include "engine/serialization/GameSettings.h"
#include "engine/sound/Sound.h"
#include "game/player/ghosts/GhostStateMachine.h"
#include "game/player/hero/PlayerParts.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "engine/math/Random.h"

namespace ZarkinVask {

namespace {

const DEVizedu2::TypeRegistration<BalloonGhost> registration("BalloonGhost");

constexpr const char* DormantAnimationFile = "Resources/Ghosts/BalloonGhost_Dormant.anim";

// Everything is zeroed first so that no value from an earlier read survives. Because the values
// are shared, constructing one balloon also refreshes them for those that already exist.
void readBalloonSettings()
{
    BalloonGhost::floatTime = 0.0f;
    BalloonGhost::initialForceY = 0.0f;
    BalloonGhost::movementScaleX = 0.0f;
    BalloonGhost::forceGrowthY = 0.0f;
    BalloonGhost::maxForceY = 0.0f;
    BalloonGhost::dismountAllowed = false;
    BalloonGhost::jumpDismount = false;
    DEVizedu2::GameSettings settings;
    // Without settings the float time stays 0, so a float ends on its first updateUse.
    if (!settings.holdsKeys()) {
        return;
    }
    DEVizedu2::VirtualReader& reader = settings.reader();
    reader.read("BalloonGhost_FloatTime", BalloonGhost::floatTime);
    reader.read("BalloonGhost_InitialForceY", BalloonGhost::initialForceY);
    reader.read("BalloonGhost_MovementScaleX", BalloonGhost::movementScaleX);
    reader.read("BalloonGhost_ForceGrowthY", BalloonGhost::forceGrowthY);
    reader.read("BalloonGhost_MaxForceY", BalloonGhost::maxForceY);
    reader.read("BalloonGhost_CanDismount", BalloonGhost::dismountAllowed);
    reader.read("BalloonGhost_JumpDismount", BalloonGhost::jumpDismount);
}

} // namespace

BalloonGhost::BalloonGhost()
{
    namespace ResourceManager = DEVizedu2::ResourceManager;
    using DEVizedu2::Animation;
    using DEVizedu2::Sound;
    kind = GhostKind::Balloon;
    dormantAnimation = ResourceManager::get<Animation>(DormantAnimationFile);
    readBalloonSettings();
    floatAnimation = ResourceManager::get<Animation>("Resources/Ghosts/BalloonGhost_Float.anim");
    inflateAnimation = ResourceManager::get<Animation>("Resources/Ghosts/BalloonGhost_Inflate.anim");
    throwSounds = {ResourceManager::get<Sound>("Resources/Sounds/FX/Ghosts/Balloon_Throw1.sound"),
                   ResourceManager::get<Sound>("Resources/Sounds/FX/Ghosts/Balloon_Throw2.sound")};
}

void BalloonGhost::beginUse()
{
    floatTimer = floatTime;
    if (Zarkin* player = Zarkin::instance) {
        // Set before the state change, so whatever that change runs already finds the flag up.
        player->holdingBalloon = true;
        if (player->stateMachine) {
            player->stateMachine->changeState(ZarkinStateMachine::BalloonMovement, 0.0f);
        }
        DEVizedu2::playSound(DEVizedu2::ResourceManager::get<DEVizedu2::Sound>(InflateSoundFile));
        // The bound 2 must match the size of throwSounds; the draw is used directly as index 0 or
        // 1.
        DEVizedu2::playSound(throwSounds[static_cast<std::size_t>(DEVizedu2::randomBelow(2))]);
    }
    if (DEVizedu2::AnimationComponent* look = animation()) {
        look->setAnimation(inflateAnimation);
        // Inflating plays once; endUse turns looping back on together with the float animation.
        look->looping = false;
    }
}

void BalloonGhost::updateUse(float dt)
{
    // Counts down even when there is no player, so the use still comes to an end.
    floatTimer -= dt;
    if (Zarkin* player = Zarkin::instance) {
        const DEVizedu2::TransformComponent* playerPlace = transformOf(player);
        DEVizedu2::TransformComponent* place = transform();
        DEVizedu2::GraphicsComponent* sprite = graphics();
        if (playerPlace && place) {
            // Uses the flip left by the previous update, since the player's is copied further
            // down. With the player at x 200, a flipped balloon hangs at 235 and an unflipped one
            // at 165.
            const float side = sprite && sprite->flipX ? holdOffset.x : -holdOffset.x;
            place->position = playerPlace->position + DEVizedu2::Vec2{side, holdOffset.y};
        }
        if (sprite) {
            const DEVizedu2::GraphicsComponent* playerSprite = graphicsOf(player);
            sprite->flipX = playerSprite && playerSprite->flipX;
        }
        const ZarkinControls& keys = Zarkin::controls;
        const bool jumpPressed = DEVizedu2::InputSystem::isKeyTriggered(keys.jump1) ||
                                 DEVizedu2::InputSystem::isKeyTriggered(keys.jump2);
        if (dismountAllowed && jumpPressed) {
            // Makes the check at the end of this same update drop the balloon.
            floatTimer = 0.0f;
            if (player->stateMachine) {
                // The cast gives both branches of the conditional one common pointer type. The
                // player's state changes before the balloon's, so endUse no longer finds
                // BalloonMovement and leaves the jump alone.
                DEVizedu2::State* const off = jumpDismount ? static_cast<DEVizedu2::State*>(ZarkinStateMachine::Jumping)
                                                           : ZarkinStateMachine::Falling;
                player->stateMachine->changeState(off, 0.0f);
            }
        }
    }
    // With a float time of 3 and updates of 0.5 seconds, the sixth update brings the timer to 0
    // and ends the float.
    if (floatTimer <= 0.0f && stateMachine) {
        stateMachine->changeState(GhostStateMachine::FallingBalloon, 0.0f);
    }
}

void BalloonGhost::endUse()
{
    if (Zarkin* player = Zarkin::instance) {
        player->holdingBalloon = false;
        // Only a player still in the balloon state is made to fall; one that has jumped off or
        // entered another state keeps it.
        if (player->stateMachine && player->stateMachine->currentState == ZarkinStateMachine::BalloonMovement) {
            player->stateMachine->changeState(ZarkinStateMachine::Falling, 0.0f);
        }
    }
    if (DEVizedu2::AnimationComponent* look = animation()) {
        look->setAnimation(floatAnimation);
        look->looping = true;
    }
}

} // namespace ZarkinVask
