/*
 * Builds emitters and hands them to the current particle manager, with the owned form deriving
 * position, depth and owner id from an object's transform before using the general one.
 */
#include "engine/graphics/particles/EmitterPlacement.h"

#include "engine/graphics/particles/ParticleManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"

namespace DEVizedu2 {

Particle particleTemplateAt(const Vec2& position)
{
    Particle particle;
    particle.color = {1.0f, 1.0f, 1.0f, 1.0f};
    particle.size = {1.0f, 1.0f};
    particle.position = position;
    particle.direction = {1.0f, 0.0f};
    // The emitter reads this as its duration, not as a particle's life, and a negative one never
    // runs out.
    particle.lifetime = -1.0f;
    return particle;
}

ParticleEmitter* addEmitter(ParticleEffect effect, const Particle& particleTemplate, float depth,
                            const std::string& texture, unsigned ownerId)
{
    ParticleManager* particles = ParticleManager::current();
    if (!particles) {
        return nullptr;
    }
    // Made only once a manager is known to exist, so there is no emitter without an owner to
    // delete it.
    auto* emitter = new ParticleEmitter(effect, particleTemplate, depth, texture, ownerId);
    particles->addEmitter(emitter);
    return emitter;
}

ParticleEmitter* addOwnedEmitter(const GameObject& owner, ParticleEffect effect, float depthOffset,
                                 const std::string& texture)
{
    const auto* place = owner.getComponent<TransformComponent>();
    if (!place || !ParticleManager::current()) {
        return nullptr;
    }
    return addEmitter(effect, particleTemplateAt(place->position), place->zOrder + depthOffset, texture, owner.id);
}

} // namespace DEVizedu2
