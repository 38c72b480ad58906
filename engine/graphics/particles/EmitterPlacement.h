#pragma once
// Placing an emitter in the world: the template it starts from at a point, and handing it to the running
// particle manager, on its own or owned by an object.

#include <string>

#include "engine/graphics/particles/Particle.h"
#include "engine/graphics/particles/ParticleEffect.h"

namespace DEVizedu2 {

class GameObject;
class ParticleEmitter;

// The template of an emitter at a point: white, size 1, heading along +x at rest, not turned, and emitting
// until it is stopped (elapsed 0, no duration). The effect's preset shapes the particles from there.
[[nodiscard]] Particle particleTemplateAt(const Vec2& position);

// Hands a new emitter to the running graphics system's particle manager, which owns it, and returns it; an
// owner id of 0 gives an emitter of no object. Without a manager nothing is made and the result is null.
ParticleEmitter* addEmitter(ParticleEffect effect, const Particle& particleTemplate, float depth,
                            const std::string& texture, unsigned ownerId = 0);

// An emitter at the object's position, drawn at its depth plus depthOffset and owned by it: the template
// follows the object, and the emitter finishes when the object goes or its emitters are stopped
// (ParticleManager::stopEmittersOf). Null, and nothing made, without a manager or a transform.
ParticleEmitter* addOwnedEmitter(const GameObject& owner, ParticleEffect effect, float depthOffset,
                                 const std::string& texture);

} // namespace DEVizedu2
