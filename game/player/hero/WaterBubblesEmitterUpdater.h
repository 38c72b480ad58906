#pragma once
// The emitter updater of a swimmer's rising bubbles. The bubbles' emitter is endless and follows its owner, so
// something has to end it when the owner leaves the water by other ways than the swim states' exit (which
// stops it itself): it stops emitting once the emitter has risen above the height at which it was made and
// has no water under it. Bobbing at the surface or diving keeps it going.

#include "engine/graphics/particles/ParticleEmitter.h"

namespace ZarkinVask::ParticleEmitterUpdaters {

class WaterBubbles : public DEVizedu2::ParticleEmitter::ParticleEmitterUpdater {
public:
    // height: the owner's collider centre y when it entered the water.
    explicit WaterBubbles(float height) : height(height) {}
    void update(float dt, DEVizedu2::ParticleEmitter& emitter) override;

    float height;
};

} // namespace ZarkinVask::ParticleEmitterUpdaters
