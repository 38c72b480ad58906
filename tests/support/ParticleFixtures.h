#pragma once
// Helpers of the particle tests: the white template game code passes, owners that move, and spawning a full
// pool without moving or ageing a particle.

#include "engine/graphics/particles/ParticleEmitter.h"
#include "engine/math/Vec2.h"

namespace DEVizedu2 {
class GameObject;
}

namespace testsupport {

// Colour (1, 1, 1, 1), size (1, 1), the position, direction (1, 0), speed 0, rotation and spin 0, age 0,
// lifetime -1: the template every caller of the presets passes.
[[nodiscard]] DEVizedu2::Particle whiteTemplate(DEVizedu2::Vec2 position = {});

// A managed object of the running core's factory with a transform at the position and, when asked, a body
// moving at the velocity. The factory owns it.
DEVizedu2::GameObject& addOwner(DEVizedu2::Vec2 position, DEVizedu2::Vec2 velocity = {}, bool withBody = true);

// Gives the emitter all the time it needs and updates it with dt 0: the pool fills (while the emitter
// emits) and no particle moves, ages or meets its updater.
void spawnFullPool(DEVizedu2::ParticleEmitter& emitter);

} // namespace testsupport
