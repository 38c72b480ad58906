/*
 * Clears the emitting flag once both conditions hold and never sets it again, so a stream stopped
 * here is not restarted by this updater.
 */
#include "game/player/hero/WaterBubblesEmitterUpdater.h"

#include "engine/graphics/particles/ParticleWorld.h"

namespace ZarkinVask::ParticleEmitterUpdaters {

void WaterBubbles::update(float, DEVizedu2::ParticleEmitter& emitter)
{
    const DEVizedu2::Vec2& position = emitter.particleTemplate.position;
    if (position.y > height && !DEVizedu2::ParticleWorld::inWater(position)) {
        emitter.emitting = false;
    }
}

} // namespace ZarkinVask::ParticleEmitterUpdaters
