#pragma once
// The emitter updaters of the effect presets, run once per emitter update before it spawns.

#include "engine/graphics/particles/ParticleEmitter.h"

namespace DEVizedu2::ParticleEmitterUpdaters {

using EmitterUpdater = ParticleEmitter::ParticleEmitterUpdater;

// Gusty wind: gusts and calms of random length alternate at random; during a gust every live petal is pushed
// along the gust's angle. The speed of new petals is drawn anew every update.
class SakuraPetals : public EmitterUpdater {
public:
    SakuraPetals(FloatRange gustAngleRange, FloatRange gustStrengthRange, FloatRange gustDurationRange,
                 FloatRange calmDurationRange, FloatRange emitterSpeedRange)
        : gustAngleRange(gustAngleRange),
          gustStrengthRange(gustStrengthRange),
          gustDurationRange(gustDurationRange),
          calmDurationRange(calmDurationRange),
          emitterSpeedRange(emitterSpeedRange)
    {
    }
    void update(float dt, ParticleEmitter& emitter) override;

    FloatRange gustAngleRange;
    FloatRange gustStrengthRange;
    FloatRange gustDurationRange; // seconds
    FloatRange calmDurationRange; // seconds
    FloatRange emitterSpeedRange;
    float timer = -1.0f; // seconds left of the current gust or calm
    bool calm = false;
    Vec2 windDirection;
    float windStrength = 0.0f;
};

// Stops emission once the emitter has risen to the stop height.
class WaterSplashBubbles : public EmitterUpdater {
public:
    explicit WaterSplashBubbles(float stopHeight) : stopHeight(stopHeight) {}
    void update(float dt, ParticleEmitter& emitter) override;
    float stopHeight;
};

// Fades the emitter's rate linearly to 0 over its duration, then stops emission.
class WaterDrippingFromObjectAfterBeingInWater : public EmitterUpdater {
public:
    // Takes the emitter's top rate and duration as they are now.
    explicit WaterDrippingFromObjectAfterBeingInWater(const ParticleEmitter& emitter);
    void update(float dt, ParticleEmitter& emitter) override;
    float rateStep; // rate lost per fixed frame
};

} // namespace DEVizedu2::ParticleEmitterUpdaters
