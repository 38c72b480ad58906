/*
 * Steers a running emitter: wind on live petals, a stop height, a spawn rate that fades out. Each
 * update changes the emitter it is handed, and two of the three end emission by clearing its
 * emitting flag; ParticleManager then deletes the emitter once its last particle is gone.
 */
#include "engine/graphics/particles/ParticleEmitterUpdaters.h"

#include "engine/graphics/particles/Damp.h"
#include "engine/graphics/particles/ParticleDraws.h"

namespace DEVizedu2::ParticleEmitterUpdaters {

void SakuraPetals::update(float dt, ParticleEmitter& emitter)
{
    emitter.particleTemplate.speed = emitterSpeedRange.random();
    // The timer starts below zero, so the first update draws a gust or a calm at once.
    if (timer > 0.0f) {
        timer -= dt;
    } else if (randomBelow(2) == 0) {
        calm = false;
        timer = gustDurationRange.random();
        windDirection = directionAt(gustAngleRange.random());
        windStrength = gustStrengthRange.random();
    } else {
        calm = true;
        timer = calmDurationRange.random();
        windDirection = {};
        windStrength = 0.0f;
    }
    emitter.applyForce(windDirection, windStrength, dt);
}

void WaterSplashBubbles::update(float, ParticleEmitter& emitter)
{
    if (emitter.particleTemplate.position.y >= stopHeight) {
        emitter.emitting = false;
    }
}

// With rate 10, duration 2.5 and a frame time of 1/60 s the step is about 0.067, reaching 0 after
// 150 frames.
WaterDrippingFromObjectAfterBeingInWater::WaterDrippingFromObjectAfterBeingInWater(const ParticleEmitter& emitter)
    : rateStep(emitter.duration != 0.0f ? emitter.rate.max / emitter.duration * fixedFrameTime() : emitter.rate.max)
{
}

void WaterDrippingFromObjectAfterBeingInWater::update(float dt, ParticleEmitter& emitter)
{
    const float frameTime = fixedFrameTime();
    if (frameTime > 0.0f) {
        emitter.rate.max -= dt / frameTime * rateStep;
    }
    emitter.rate.min = emitter.rate.max;
    if (emitter.rate.max <= 0.0f) {
        emitter.emitting = false;
    }
}

} // namespace DEVizedu2::ParticleEmitterUpdaters
