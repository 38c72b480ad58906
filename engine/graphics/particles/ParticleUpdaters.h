#pragma once
// The particle updaters of the effect presets, run on every live particle after it moved; false kills the
// particle. Damping factors are per fixed frame (see Damp.h). Small updaters (pull toward the emitter, face
// the flight direction, sway sideways) are the building blocks of the effect updaters, which hold them as
// parts.

#include <memory>

#include "engine/graphics/particles/ParticleEmitter.h"

namespace DEVizedu2::ParticleUpdaters {

using Updater = ParticleEmitter::ParticleUpdater;

// Pulls the particle toward the emitter's position.
class Gravitate : public Updater {
public:
    explicit Gravitate(float strength) : strength(strength) {}
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
    float strength;
};

class FaceVelocity : public Updater {
public:
    explicit FaceVelocity(float angleOffset) : angleOffset(angleOffset) {}
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
    float angleOffset;
};

// A sideways sway: the step of A cos(omega t + phase) over the update, with the amplitude A drawn anew
// every update.
class SHM_xAxis : public Updater {
public:
    SHM_xAxis(FloatRange amplitudeRange, float phase, float angularFrequency)
        : amplitudeRange(amplitudeRange), phase(phase), angularFrequency(angularFrequency)
    {
    }
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
    FloatRange amplitudeRange;
    float phase;
    float angularFrequency;
};

// Petals that come to rest on the ground or in water and fade late in life or once resting.
class SakuraPetalObject : public Updater {
public:
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
};

// Smoke that slows, darkens slightly, grows and fades faster as it grows.
class RocketSmoke : public Updater {
public:
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
};

// The three spark updaters flicker, shrink, fall and face their flight.
class RocketSpark : public Updater {
public:
    explicit RocketSpark(const FaceVelocity& faceVelocity) : faceVelocity(faceVelocity) {}
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
    FaceVelocity faceVelocity;
};

class BombExplosionSpark : public Updater {
public:
    explicit BombExplosionSpark(const FaceVelocity& faceVelocity) : faceVelocity(faceVelocity) {}
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
    FaceVelocity faceVelocity;
};

class BombFuseSpark : public Updater {
public:
    explicit BombFuseSpark(const FaceVelocity& faceVelocity) : faceVelocity(faceVelocity) {}
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
    FaceVelocity faceVelocity;
};

class BombExplosionSmoke : public Updater {
public:
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
};

class BombFuseSmoke : public Updater {
public:
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
};

// A note that rocks between -pi/4 and pi/4, swells, shrinks and at last pops into a ring of specks (a new
// MusicNotePop emitter one depth unit in front).
class MusicNote : public Updater {
public:
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
};

class MusicNotePop : public Updater {
public:
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
};

// Drops that fall, face their flight, fade, and die once they are back at the emitter's height.
class WaterSplash : public Updater {
public:
    explicit WaterSplash(const FaceVelocity& faceVelocity) : faceVelocity(faceVelocity) {}
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
    FaceVelocity faceVelocity;
};

// Bubbles that sway, fade and die 12 units below the surface height.
class WaterSplashBubbles : public Updater {
public:
    WaterSplashBubbles(const SHM_xAxis& sway, float surfaceHeight) : sway(sway), surfaceHeight(surfaceHeight) {}
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
    SHM_xAxis sway;
    float surfaceHeight;
};

// Bubbles that fade, run the inner updater, and die once out of the water layer's water.
class WaterBubbles : public Updater {
public:
    // Takes ownership of the inner updater (may be null).
    explicit WaterBubbles(Updater* inner) : inner(inner) {}
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
    std::unique_ptr<Updater> inner;
};

class WaterDrippingFromObjectAfterBeingInWater : public Updater {
public:
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
};

class DestructibleTileDebris : public Updater {
public:
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
};

class DestructibleTileDust : public Updater {
public:
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
};

// Sparkles pulled toward the grave, never larger than 16.
class GraveIdle : public Updater {
public:
    explicit GraveIdle(const Gravitate& gravitate) : gravitate(gravitate) {}
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
    Gravitate gravitate;
};

// A summoned grave's sparkles, pushed sideways toward the other side of the grave and slightly up.
class GraveIdleDone : public Updater {
public:
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
};

class CollectableGhostCollected : public Updater {
public:
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
};

// Footstep and landing dust: slows, rises, grows and fades.
class FootStepDust : public Updater {
public:
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
};

class FallLandDust : public FootStepDust {};

class ShrineMagic_01 : public Updater {
public:
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
};

class ShrineKanji_01 : public Updater {
public:
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
};

// Shards that slow to a stop and then fade.
class ShrineSealShatter : public Updater {
public:
    bool update(float dt, ParticleEmitter& emitter, Particle& particle) override;
};

} // namespace DEVizedu2::ParticleUpdaters
