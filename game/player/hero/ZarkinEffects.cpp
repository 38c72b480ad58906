/*
 * Plays the player's footsteps and places dust and music notes around it as particle emitters. The
 * walking routine calls playFootstep with its time step; a step that falls due plays the sound and
 * goes on to spawn its dust. Both kinds of dust share one helper and differ in effect, textures
 * and owner. Without a transform no particles are spawned, and without the footstep sound the dust
 * still appears.
 */
#include "game/player/hero/ZarkinEffects.h"

#include <cmath>
#include <string>

#include "engine/graphics/particles/EmitterPlacement.h"
#include "engine/sound/Sound.h"
#include "engine/objects/ObjectFactory.h"
#include "game/player/hero/PlayerParts.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "engine/math/Random.h"

namespace ZarkinVask {

namespace {

constexpr float FootstepInterval = 0.23f;
constexpr float FootstepLowestPitch = 0.7f;
constexpr float FootstepPitchRange = 0.3f;

constexpr float QuarterTurn = 1.5707964f;
constexpr float FeetDepth = 0.25f;     // of the player's height, below its position (turning with it)
constexpr float DustDepthStep = 0.01f; // one puff just behind the player, one just in front
constexpr float NoteDepthStep = 1.0f;  // notes in front of the player

// Not reset when the walk stops: after 0.2 s of walking and a pause, the next footstep comes just
// over 0.03 s into the new walk.
float footstepTimer = 0.0f; // walking time since the last footstep, for whichever player walks

// The point under the player's feet, turned with its rotation.
DEVizedu2::Vec2 feetOf(const DEVizedu2::TransformComponent& transform)
{
    // The quarter turn makes the angle point up the body, and subtracting goes down it. Upright
    // with a height of 200, cos is 0 and sin is 1, so the point lies 50 units below the position.
    const float angle = transform.rotation + QuarterTurn;
    const float reach = FeetDepth * transform.scale.y;
    return {transform.position.x - std::cos(angle) * reach, transform.position.y - std::sin(angle) * reach};
}

// Two puffs of dust under the player, one behind it and one in front.
void spawnDust(Zarkin* player, DEVizedu2::ParticleEffect effect, const char* behindTexture, const char* frontTexture,
               unsigned ownerId)
{
    const DEVizedu2::TransformComponent* transform = transformOf(player);
    if (!transform) {
        return;
    }
    const DEVizedu2::Particle dust = DEVizedu2::particleTemplateAt(feetOf(*transform));
    DEVizedu2::addEmitter(effect, dust, transform->zOrder - DustDepthStep, behindTexture, ownerId);
    DEVizedu2::addEmitter(effect, dust, transform->zOrder + DustDepthStep, frontTexture, ownerId);
}

} // namespace

void playFootstep(Zarkin* player, float dt)
{
    const DEVizedu2::State* state = player->stateMachine ? player->stateMachine->currentState : nullptr;
    // The walking routine also runs in the air, where no footsteps are due.
    if (state != ZarkinStateMachine::Moving && state != ZarkinStateMachine::MovingVaskming) {
        return;
    }
    footstepTimer += dt;
    if (footstepTimer <= FootstepInterval) {
        return;
    }
    // Time beyond the interval is dropped. With updates of 0.1 s a footstep falls on the third
    // update, at 0.3 s, and the count starts again from zero.
    footstepTimer = 0.0f;
    // Drawn before the sound is tested, so the random sequence advances alike with or without it.
    // A draw of 0.5 gives a pitch of 0.85.
    const float r = DEVizedu2::randomUnit();
    if (DEVizedu2::Sound* footstep = Zarkin::resources.footstepSound.get()) {
        footstep->setFrequency(FootstepLowestPitch + FootstepPitchRange * r);
        footstep->play();
    }
    spawnFootstepDust(player);
}

void spawnFootstepDust(Zarkin* player)
{
    spawnDust(player, DEVizedu2::ParticleEffect::FootStepDust, "Resources/Particles/BombSmoke_Gray_02.png",
              "Resources/Particles/BombSmoke_Gray_03.png", player->id);
}

void spawnTouchdownDust(Zarkin* player)
{
    spawnDust(player, DEVizedu2::ParticleEffect::FallLandDust, "Resources/Particles/BombSmoke_Gray_01.png",
              "Resources/Particles/BombSmoke_Gray_03.png", DEVizedu2::NoObjectId);
}

void spawnMusicNote(Zarkin* player)
{
    static const std::string noteTextures[] = {"Resources/Particles/MusicNote_04.png",
                                               "Resources/Particles/MusicNote_05.png"};
    const DEVizedu2::TransformComponent* transform = transformOf(player);
    if (!transform) {
        return;
    }
    // The bound passed to randomBelow must match the number of textures in the array.
    const std::string& texture = noteTextures[static_cast<std::size_t>(DEVizedu2::randomBelow(2))];
    DEVizedu2::addEmitter(DEVizedu2::ParticleEffect::MusicNote, DEVizedu2::particleTemplateAt(transform->position),
                          transform->zOrder + NoteDepthStep, texture, DEVizedu2::NoObjectId);
}

} // namespace ZarkinVask
