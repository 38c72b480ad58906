/*
 * Changes one live particle per call, in place, and answers whether it may live on. The steps damp
 * speed, spin, size, colour or alpha, with factors above 1 for growth, and some add a force or
 * test a position. Effect updaters call the building blocks and the shared flicker directly; a
 * force has to come before the turn to the flight direction, or the angle lags one update. No
 * update writes to the updater itself, so what carries over between calls lives in the particle.
 */
#include "engine/graphics/particles/ParticleUpdaters.h"

#include <cmath>

#include "engine/graphics/particles/Damp.h"
#include "engine/graphics/particles/EmitterPlacement.h"
#include "engine/graphics/particles/ParticleDraws.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/graphics/particles/ParticleWorld.h"

namespace DEVizedu2::ParticleUpdaters {
namespace {

// Gravity of the falling particles, in units per second squared along (0, -1).
constexpr float FallStrength = 1980.0f;
const Vec2 Down{0.0f, -1.0f};
const Vec2 Up{0.0f, 1.0f};

// Sparks start at twice a white template's colour; now and then one flashes to 20 and fades back to 2.
constexpr float SparkRest = 2.0f;
constexpr float SparkFlash = 20.0f;
constexpr int SparkFlashChance = 21; // one in this many updates at rest
constexpr float SparkFade = 0.75f;

// Red alone decides the state, and a flash sets all three channels. It is damped in the same
// update that starts it: at one fixed frame per update red goes 15, 11.25, 8.44 and on to 2.002,
// and the ninth step gives 1.50.
void flicker(Particle& particle, float dt)
{
    Color& color = particle.color;
    if (color.r == SparkRest && randomBelow(SparkFlashChance) == 0) {
        color.r = color.g = color.b = SparkFlash;
        dampRgb(color, dt, SparkFade);
    } else if (color.r > SparkRest) {
        dampRgb(color, dt, SparkFade);
    }
    // Puts the colour back to exactly 2, which the equality test above needs; without it a faded
    // spark would never flash again.
    if (color.r < SparkRest) {
        color.r = color.g = color.b = SparkRest;
    }
}

// age / lifetime; 0 for a particle that never expires.
float lifeFraction(const Particle& particle)
{
    return particle.lifetime > 0.0f ? particle.age / particle.lifetime : 0.0f;
}

// The pop of a music note: specks in a ring where the note was, one depth unit in front of its emitter.
constexpr const char* MusicNotePopTexture = "Resources/Particles/Line_Gray_01.png";

// Without a manager the note vanishes with no pop. The specks take the note's colour as it is now,
// alpha included.
void popNote(const ParticleEmitter& noteEmitter, const Particle& note)
{
    ParticleManager* manager = ParticleManager::current();
    if (!manager) {
        return;
    }
    Particle popTemplate = particleTemplateAt(note.position);
    popTemplate.color = note.color;
    manager->addEmitter(new ParticleEmitter(ParticleEffect::MusicNotePop, popTemplate, noteEmitter.depth + 1.0f,
                                            MusicNotePopTexture));
}

} // namespace

bool Gravitate::update(float dt, ParticleEmitter& emitter, Particle& particle)
{
    particle.applyForce((emitter.particleTemplate.position - particle.position).normalized(), strength, dt);
    return true;
}

bool FaceVelocity::update(float, ParticleEmitter&, Particle& particle)
{
    particle.rotation = std::atan2(particle.direction.y, particle.direction.x) + angleOffset;
    return true;
}

bool SHM_xAxis::update(float dt, ParticleEmitter&, Particle& particle)
{
    const float previousAge = particle.age - dt;
    if (previousAge > 0.0f) {
        const float amplitude = amplitudeRange.random();
        particle.position.x += amplitude * std::cos(angularFrequency * particle.age + phase) -
                               amplitude * std::cos(angularFrequency * previousAge + phase);
    }
    return true;
}

bool SakuraPetalObject::update(float dt, ParticleEmitter&, Particle& particle)
{
    if (ParticleWorld::restsOnGround(particle.position)) {
        particle.speed = 0.0f;
    }
    // Zero speed marks a petal at rest, so it keeps fading in later updates. In the air, a
    // lifetime of 8 starts the fade after 6; without a lifetime only rest does.
    if (particle.speed == 0.0f || lifeFraction(particle) > 0.75f) {
        damp(particle.color.a, dt, 0.95f);
    }
    return !(particle.color.a < 0.1f);
}

bool RocketSmoke::update(float dt, ParticleEmitter&, Particle& particle)
{
    damp(particle.speed, dt, 0.99f);
    damp(particle.angularVelocity, dt, 0.95f);
    dampRgb(particle.color, dt, 1.0055f);
    float fade = 0.9f;
    // The width before this update's growth picks the stage, and from 356 on the size stays fixed
    // while alpha fades quickest. A puff 300 wide grows to 301.5 and loses 6% of its alpha in one
    // fixed frame.
    if (particle.size.x < 256.0f) {
        damp(particle.size, dt, 1.02f);
        fade = 0.96f;
    } else if (particle.size.x < 356.0f) {
        damp(particle.size, dt, 1.005f);
        fade = 0.94f;
    }
    damp(particle.color.a, dt, fade);
    return particle.color.a != 0.0f;
}

bool RocketSpark::update(float dt, ParticleEmitter& emitter, Particle& particle)
{
    flicker(particle, dt);
    damp(particle.size, dt, 0.92f);
    damp(particle.color.a, dt, 0.99f);
    particle.applyForce(Down, FallStrength, dt);
    return faceVelocity.update(dt, emitter, particle);
}

bool BombExplosionSpark::update(float dt, ParticleEmitter& emitter, Particle& particle)
{
    flicker(particle, dt);
    damp(particle.size, dt, 0.92f);
    particle.applyForce(Down, FallStrength, dt);
    return faceVelocity.update(dt, emitter, particle);
}

bool BombFuseSpark::update(float dt, ParticleEmitter& emitter, Particle& particle)
{
    flicker(particle, dt);
    damp(particle.size, dt, 0.9f);
    damp(particle.color.a, dt, 0.99f);
    particle.applyForce(Down, FallStrength, dt);
    return faceVelocity.update(dt, emitter, particle);
}

bool BombExplosionSmoke::update(float dt, ParticleEmitter&, Particle& particle)
{
    damp(particle.speed, dt, 0.8f);
    damp(particle.angularVelocity, dt, 0.92f);
    damp(particle.size, dt, 0.95f);
    dampRgb(particle.color, dt, 1.01f);
    damp(particle.color.a, dt, 0.9f);
    return true;
}

bool BombFuseSmoke::update(float dt, ParticleEmitter&, Particle& particle)
{
    damp(particle.speed, dt, 0.92f);
    damp(particle.angularVelocity, dt, 0.92f);
    damp(particle.size, dt, 0.99f);
    dampRgb(particle.color, dt, 1.01f);
    damp(particle.color.a, dt, 0.95f);
    return true;
}

bool MusicNote::update(float dt, ParticleEmitter& emitter, Particle& particle)
{
    constexpr float RockLimit = Pi / 4.0f;
    damp(particle.speed, dt, 0.9f);
    const float life = lifeFraction(particle);
    // With a lifetime of 2 the note swells between ages 1.0 and 1.2, then loses 30% of its size
    // per fixed frame: from a width of 32 it falls below 0.5 after 12 of them and pops. Without a
    // lifetime it does neither.
    if (life > 0.5f && life < 0.6f) {
        damp(particle.size, dt, 1.02f);
    } else if (life > 0.6f) {
        damp(particle.size, dt, 0.7f);
    }
    if (particle.size.x < 0.5f) {
        popNote(emitter, particle);
        return false;
    }
    // The spin is set only at the limits; a note that starts between them with no spin does not
    // rock.
    if (particle.rotation <= -RockLimit) {
        particle.angularVelocity = RockLimit;
    } else if (particle.rotation >= RockLimit) {
        particle.angularVelocity = -RockLimit;
    }
    return true;
}

bool MusicNotePop::update(float dt, ParticleEmitter&, Particle& particle)
{
    damp(particle.speed, dt, 0.5f);
    damp(particle.size, dt, 0.94f);
    damp(particle.color.a, dt, 0.9f);
    return true;
}

bool WaterSplash::update(float dt, ParticleEmitter& emitter, Particle& particle)
{
    particle.applyForce(Down, FallStrength, dt);
    faceVelocity.update(dt, emitter, particle);
    damp(particle.color.a, dt, 0.92f);
    // Equal height counts as landed, so a drop must be above the emitter by its first update. The
    // emitter's height is read anew each time.
    return !(emitter.particleTemplate.position.y >= particle.position.y);
}

bool WaterSplashBubbles::update(float dt, ParticleEmitter& emitter, Particle& particle)
{
    // Bubbles die this far below the surface height.
    constexpr float SurfaceMargin = 12.0f;
    damp(particle.color.a, dt, 0.95f);
    sway.update(dt, emitter, particle);
    // Y grows upward: with a surface height of 100 a bubble dies from 88 up.
    return !(surfaceHeight - SurfaceMargin <= particle.position.y);
}

bool WaterBubbles::update(float dt, ParticleEmitter& emitter, Particle& particle)
{
    damp(particle.color.a, dt, 0.95f);
    // The inner updater runs before the water test, which therefore sees the position it leaves.
    const bool innerKeeps = inner ? inner->update(dt, emitter, particle) : true;
    return innerKeeps && ParticleWorld::inWater(particle.position);
}

bool WaterDrippingFromObjectAfterBeingInWater::update(float dt, ParticleEmitter&, Particle& particle)
{
    damp(particle.size, dt, 0.98f);
    particle.applyForce(Down, 600.0f, dt);
    damp(particle.color.a, dt, 0.95f);
    return true;
}

bool DestructibleTileDebris::update(float dt, ParticleEmitter&, Particle& particle)
{
    damp(particle.size, dt, 0.92f);
    damp(particle.color.a, dt, 0.95f);
    particle.applyForce(Down, FallStrength, dt);
    return true;
}

bool DestructibleTileDust::update(float dt, ParticleEmitter&, Particle& particle)
{
    damp(particle.speed, dt, 0.92f);
    damp(particle.angularVelocity, dt, 0.92f);
    float fade = 0.9f;
    if (particle.size.x < 256.0f) {
        damp(particle.size, dt, 1.01f);
        fade = 0.98f;
    }
    damp(particle.color.a, dt, fade);
    return true;
}

bool GraveIdle::update(float dt, ParticleEmitter& emitter, Particle& particle)
{
    constexpr float MaxSize = 16.0f;
    gravitate.update(dt, emitter, particle);
    // The cap comes before the shrinking, so a particle 20 wide ends one fixed frame at 15.84.
    if (particle.size.x > MaxSize) {
        particle.size = {MaxSize, MaxSize};
    }
    damp(particle.size, dt, 0.99f);
    damp(particle.color.a, dt, 0.999f);
    return true;
}

bool GraveIdleDone::update(float dt, ParticleEmitter& emitter, Particle& particle)
{
    constexpr float Strength = 2750.0f;
    // The side is chosen anew at each update, so a sparkle that crosses the middle is pushed back;
    // one exactly at the middle is pushed right.
    const bool rightOfEmitter = particle.position.x > emitter.particleTemplate.position.x;
    const Vec2 push = rightOfEmitter ? Vec2{-0.9949f, 0.1f} : Vec2{0.9949f, 0.1f};
    particle.applyForce(push, Strength, dt);
    damp(particle.size, dt, 0.99f);
    damp(particle.color.a, dt, 0.999f);
    return true;
}

bool CollectableGhostCollected::update(float dt, ParticleEmitter&, Particle& particle)
{
    damp(particle.speed, dt, 0.5f);
    damp(particle.size, dt, 0.98f);
    damp(particle.color.a, dt, 0.98f);
    return true;
}

bool FootStepDust::update(float dt, ParticleEmitter&, Particle& particle)
{
    damp(particle.speed, dt, 0.92f);
    damp(particle.angularVelocity, dt, 0.92f);
    particle.applyForce(Up, 128.0f, dt);
    damp(particle.size, dt, 1.015f);
    // Tests the size after this update's growth: in one fixed frame 63.5 becomes 64.45 and already
    // fades at 0.8.
    damp(particle.color.a, dt, particle.size.x < 64.0f ? 0.9f : 0.8f);
    return true;
}

bool ShrineMagic_01::update(float dt, ParticleEmitter&, Particle& particle)
{
    damp(particle.color.a, dt, 0.997f);
    damp(particle.size, dt, 0.99f);
    // Whichever falls below 0.05 first ends the particle. From alpha 1 and width 8 it is the
    // width, after about 505 fixed frames against about 997.
    return !(particle.color.a < 0.05f || particle.size.x < 0.05f);
}

bool ShrineKanji_01::update(float dt, ParticleEmitter&, Particle& particle)
{
    damp(particle.color.a, dt, 0.99f);
    return !(particle.color.a < 0.05f);
}

bool ShrineSealShatter::update(float dt, ParticleEmitter&, Particle& particle)
{
    constexpr float StopSpeed = 12.0f;
    damp(particle.speed, dt, 0.95f);
    damp(particle.angularVelocity, dt, 0.8f);
    // Damping only approaches zero, so the shard is stopped outright at 12. Zero also passes this
    // test, so the fade goes on in later updates.
    if (particle.speed <= StopSpeed) {
        particle.speed = 0.0f;
        damp(particle.color.a, dt, 0.95f);
    }
    return true;
}

} // namespace DEVizedu2::ParticleUpdaters
