/*
 * Builds the particle emitters for the player's contact with water. Each spawn function asks
 * centreOf for a start point and a depth, gives up if the player has no transform, makes a
 * particle template at that point and passes a new emitter to add, which settles who owns it. No
 * emitter is remembered here, so every call that gets that far makes further ones; calling at each
 * update would pile them up.
 */
#include "game/player/hero/SwimEffects.h"

#include <initializer_list>
#include <utility>

#include "engine/graphics/particles/ParticleEmitter.h"
#include "engine/graphics/particles/ParticleEmitterUpdaters.h"
#include "engine/graphics/particles/EmitterPlacement.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/graphics/particles/ParticleUpdaters.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/physics/Shapes.h"
#include "game/player/hero/PlayerParts.h"
#include "game/player/hero/WaterBubblesEmitterUpdater.h"

namespace ZarkinVask {

namespace {

using DEVizedu2::ParticleEffect;
using DEVizedu2::ParticleEmitter;
namespace Updaters = DEVizedu2::ParticleUpdaters;

constexpr const char* FrontBubbleTexture = "Resources/Particles/Bubble_01.png";
constexpr const char* BackBubbleTexture = "Resources/Particles/Bubble_02.png";
constexpr const char* DropTexture = "Resources/Particles/Drop_01.png";

// Depths are offsets from the player's zOrder, larger being nearer the viewer: at zOrder 5 the two
// bubble streams lie at 5.1 and 4.9.
constexpr float BubbleDepthStep = 0.1f;  // one stream of bubbles just in front of the player, one just behind
constexpr float SplashDepthStep = -0.1f; // the splash behind the player
constexpr float DripDepthStep = 1.0f;    // drips in front of the player

// The sideways sway of bubbles.
constexpr DEVizedu2::FloatRange SwayAmplitude{4.0f, 12.0f};
// A quarter turn in radians; the frequency below is eight pi.
constexpr float SwayPhase = 1.5707964f;
constexpr float SwayFrequency = 25.132742f;
// Drops are drawn along their flight.
constexpr float DropAngle = 1.5707964f;

// The collider centre, where water is tested and effects start.
bool centreOf(const Zarkin* player, DEVizedu2::Vec2& centre, float& depth)
{
    // Without a transform neither output is written, so callers must stop on false.
    const DEVizedu2::TransformComponent* transform = transformOf(player);
    if (!transform) {
        return false;
    }
    // The transform's position is the fallback when there is no collider or the collider has no
    // shape.
    centre = transform->position;
    if (const DEVizedu2::ColliderComponent* collider = colliderOf(player); collider && collider->shape) {
        centre = collider->shape->centre(*transform);
    }
    depth = transform->zOrder;
    return true;
}

// Hands the emitter to the running particle manager; without one there is nothing to draw it, and the
// emitter with its updaters goes at once.
void add(ParticleEmitter* emitter)
{
    // Either way the caller gives the emitter up and must not touch it afterwards, as it may
    // already be deleted.
    if (DEVizedu2::ParticleManager* particles = DEVizedu2::ParticleManager::current()) {
        particles->addEmitter(emitter);
    } else {
        delete emitter;
    }
}

// Returned by value, so each emitter gets a sway of its own; spawnWaterBubbles copies it to the
// heap because the updater there takes a pointer.
Updaters::SHM_xAxis sway()
{
    return Updaters::SHM_xAxis(SwayAmplitude, SwayPhase, SwayFrequency);
}

} // namespace

void spawnWaterBubbles(Zarkin* player)
{
    DEVizedu2::Vec2 centre;
    float depth = 0.0f;
    if (!centreOf(player, centre, depth)) {
        return;
    }
    const DEVizedu2::Particle bubble = DEVizedu2::particleTemplateAt(centre);
    for (const auto& [texture, depthStep] : {std::pair{FrontBubbleTexture, BubbleDepthStep},
                                             std::pair{BackBubbleTexture, -BubbleDepthStep}}) {
        // ParticleEmitterUpdaters without a prefix is the game's own namespace, whose WaterBubbles
        // stops the stream. It compares against centre.y as it is now, so this call belongs to the
        // moment of entering the water.
        add(new ParticleEmitter(ParticleEffect::WaterBubbles, bubble, depth + depthStep, texture, player->id,
                                new Updaters::WaterBubbles(new Updaters::SHM_xAxis(sway())),
                                new ParticleEmitterUpdaters::WaterBubbles(centre.y)));
    }
}

void spawnSplashBubbles(Zarkin* player)
{
    DEVizedu2::Vec2 centre;
    float depth = 0.0f;
    if (!centreOf(player, centre, depth)) {
        return;
    }
    const DEVizedu2::Particle bubble = DEVizedu2::particleTemplateAt(centre);
    for (const auto& [texture, depthStep] : {std::pair{FrontBubbleTexture, BubbleDepthStep},
                                             std::pair{BackBubbleTexture, -BubbleDepthStep}}) {
        // Here the emitter updater is the engine's, hence the full DEVizedu2 name, and the entry
        // height goes to both the particle updater and the emitter updater.
        add(new ParticleEmitter(ParticleEffect::WaterSplashBubbles, bubble, depth + depthStep, texture, player->id,
                                new Updaters::WaterSplashBubbles(sway(), centre.y),
                                new DEVizedu2::ParticleEmitterUpdaters::WaterSplashBubbles(centre.y)));
    }
}

void spawnWaterSplash(Zarkin* player)
{
    DEVizedu2::Vec2 centre;
    float depth = 0.0f;
    if (!centreOf(player, centre, depth)) {
        return;
    }
    // A single emitter just behind the player; the null leaves it without an emitter updater.
    add(new ParticleEmitter(ParticleEffect::WaterSplash, DEVizedu2::particleTemplateAt(centre), depth + SplashDepthStep, DropTexture,
                            player->id, new Updaters::WaterSplash(Updaters::FaceVelocity(DropAngle)), nullptr));
}

void spawnWaterDrips(Zarkin* player)
{
    DEVizedu2::Vec2 centre;
    float depth = 0.0f;
    if (!centreOf(player, centre, depth)) {
        return;
    }
    // The start point and depth come from the player passed in, but the owner is the live player,
    // or no object when none is live.
    const unsigned owner = Zarkin::instance ? Zarkin::instance->id : DEVizedu2::NoObjectId;
    add(new ParticleEmitter(ParticleEffect::WaterDrippingFromObjectAfterBeingInWater, DEVizedu2::particleTemplateAt(centre),
                            depth + DripDepthStep, DropTexture, owner));
}

} // namespace ZarkinVask
