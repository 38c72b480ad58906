#pragma once
// Placing an emitter in the world (its template usually Particle::templateAt a point): handing it to the
// running particle manager, on its own or owned by an object.

#include <string>

#include "engine/graphics/particles/Particle.h"
#include "engine/graphics/particles/ParticleEffect.h"

namespace DEVizedu2 {

class GameObject;
class ParticleEmitter;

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
