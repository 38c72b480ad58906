/*
 * Runs a bomb's whole use as one queued script: fuse, wait, throw, explosion, drop. beginUse
 * queues the steps on a single lane, where the wait and the throw hold back what follows, and
 * starts the fuse particles at once. updateUse drives the script and watches for a recall, which
 * discards the remaining steps. endUse stops the particles and the fuse sound, whether the bomb
 * went off or was called back.
 */
#include "game/player/ghosts/kinds/BombGhost.h"

#include <memory>

#include "engine/actions/ActionComponent.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/ScriptActions.h"
#include "engine/actions/SoundActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/particles/EmitterPlacement.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/objects/TransformComponent.h"
#include "engine/objects/TypeRegistry.h"
#include "engine/resources/ResourceManager.h"
#include "engine/serialization/GameSettings.h"
#include "engine/sound/Sound.h"
#include "game/player/ghosts/Explode.h"
#include "game/player/ghosts/GhostStateMachine.h"
#include "game/player/hero/PlayerParts.h"
#include "game/player/ghosts/ThrowGhost.h"
#include "game/player/hero/Zarkin.h"
#include "engine/math/Random.h"

namespace ZarkinVask {

namespace {

const DEVizedu2::TypeRegistration<BombGhost> registration("BombGhost");

constexpr const char* DormantAnimationFile = "Resources/Ghosts/BombGhost_Dormant.anim";

constexpr const char* FuseSmokeImageA = "Resources/Particles/BombSmoke_Gray_02.png";
constexpr const char* FuseSmokeImageB = "Resources/Particles/BombSmoke_Gray_03.png";
constexpr const char* FuseSparkImage = "Resources/Particles/BombSparks_Yellow_04.png";
// The two smoke layers lie on either side of the bomb, one in front and one behind.
constexpr float FuseSmokeFrontDepth = 1.0f;
constexpr float FuseSmokeBackDepth = -1.0f;
// Slightly above the front smoke's depth, so the sparks show over it.
constexpr float FuseSparkDepth = 1.01f;

float readTileDestroyDelay()
{
    // Starts at the default, which is what a game without settings gets.
    float delay = BombGhost::DefaultTileDestroyDelay;
    DEVizedu2::GameSettings settings;
    if (settings.holdsKeys()) {
        settings.reader().read("Bomb_TileDestroyDelay", delay);
    }
    return delay;
}

} // namespace

BombGhost::BombGhost()
{
    namespace ResourceManager = DEVizedu2::ResourceManager;
    using DEVizedu2::Sound;
    kind = GhostKind::Bomb;
    dormantAnimation = ResourceManager::get<DEVizedu2::Animation>(DormantAnimationFile);
    tileDestroyDelay = readTileDestroyDelay();
    explodeSound = ResourceManager::get<Sound>("Resources/Sounds/FX/Ghosts/Bomb_Explode.sound");
    fuseSound = ResourceManager::get<Sound>("Resources/Sounds/FX/Ghosts/Bomb_Fuse.sound");
    throwSound = ResourceManager::get<Sound>("Resources/Sounds/FX/Ghosts/Bomb_Throw.sound");
}

void BombGhost::beginUse()
{
    using namespace DEVizedu2;
    const Zarkin* player = Zarkin::instance;
    const TransformComponent* playerPlace = player ? transformOf(player) : nullptr;
    // Taken when the use begins, so the bomb starts from where the player stood then, even if the
    // player moves during the wait. Without a player's transform the bomb's own position serves,
    // and failing that the origin.
    const Vec2 from = playerPlace ? playerPlace->position : (transform() ? transform()->position : Vec2{});
    AnimationComponent* look = animation();
    if (look) {
        look->setAnimation(ResourceManager::get<Animation>(IdleAnimationFile));
    }
    if (ActionComponent* script = actions()) {
        // An earlier script may have left the list marked finished, so the mark is cleared before
        // new steps go in.
        script->actions->finished = false;
        script->addAction(new PlaySoundAction(fuseSound), 0);
        script->addAction(new PlaySoundAction(throwSound), 0);
        script->addAction(new PlaySoundAction(Zarkin::resources.throwSound), 0);
        script->addAction(new PlaySoundAction(Zarkin::resources.throwGruntSound), 0);
        script->addAction(new SetPosition(this, from.x, from.y, false), 0);
        script->addAction(new Wait(ThrowDelay, true, true), 0);
        // Finishes only on a terrain contact, so the fuse keeps burning and no later step runs
        // while the bomb is in flight.
        script->addAction(new ThrowGhost(this), 0);
        script->addAction(new StopSoundAction(fuseSound), 0);
        // Sound::setFrequency keeps the factor for the coming play and retunes a channel already playing.
        if (explodeSound) {
            // Drawn once for each use, when the script is built: a draw of 0 gives the lowest
            // pitch, and larger draws add their share of the range.
            explodeSound->setFrequency(ExplodeLowestPitch + ExplodePitchRange * DEVizedu2::randomUnit());
        }
        script->addAction(new PlaySoundAction(explodeSound), 0);
        script->addAction(new SetAnimation(ExplodedAnimationFile, look, false, false), 0);
        // Maps the draw to a turn to either side: 0 gives -ExplodeMaxTurn, 0.5 no turn, and values
        // near 1 almost +ExplodeMaxTurn.
        const float turn = 2.0f * ExplodeMaxTurn * DEVizedu2::randomUnit() - ExplodeMaxTurn;
        script->addAction(new RotateBy(this, 0.0f, turn, true), 0);
        script->addAction(new Explode(this), 0);
        if (stateMachine) {
            // Queued last, because leaving InUse ends the use and the explosion has to come before
            // that.
            script->addAction(new ChangeStates(stateMachine, GhostStateMachine::Falling, false), 0);
        }
    }
    spawnFuseSmoke();
    spawnFuseSparks();
}

void BombGhost::updateUse(float dt)
{
    DEVizedu2::ActionComponent* script = actions();
    if (script) {
        script->actions->update(dt);
    }
    // The script may have ended the use itself (its last step drops the bomb).
    if (!stateMachine || stateMachine->currentState != GhostStateMachine::InUse) {
        // Without this return, a bomb that has just begun to fall could be sent to Returning in
        // the same update if the instrument is playing.
        return;
    }
    if (GhostStateMachine::isZarkinVaskming(this, 0.0f)) {
        if (script) {
            // The steps still queued include the explosion, which must not go off on a recalled
            // bomb.
            script->clear();
        }
        stateMachine->changeState(GhostStateMachine::Returning, 0.0f);
    }
}

void BombGhost::endUse()
{
    if (DEVizedu2::AnimationComponent* look = animation()) {
        look->looping = true;
    }
    if (DEVizedu2::ParticleManager* particles = DEVizedu2::ParticleManager::current()) {
        // The emitters were added with this bomb as owner, so its id reaches both the smoke and
        // the sparks.
        particles->stopEmittersOf(id);
    }
    // A recall can discard the script before its own stop step is reached, so the fuse is silenced
    // here as well.
    if (fuseSound) {
        fuseSound->stop();
    }
}

void BombGhost::spawnFuseSmoke()
{
    DEVizedu2::addOwnedEmitter(*this, DEVizedu2::ParticleEffect::BombFuseSmoke, FuseSmokeFrontDepth, FuseSmokeImageA);
    DEVizedu2::addOwnedEmitter(*this, DEVizedu2::ParticleEffect::BombFuseSmoke, FuseSmokeBackDepth, FuseSmokeImageB);
}

void BombGhost::spawnFuseSparks()
{
    DEVizedu2::addOwnedEmitter(*this, DEVizedu2::ParticleEffect::BombFuseSpark, FuseSparkDepth, FuseSparkImage);
}

} // namespace ZarkinVask
