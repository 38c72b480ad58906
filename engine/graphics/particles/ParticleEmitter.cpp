/*
 * Runs a particle effect from construction to its last particle. The constructors share init,
 * which ends with the preset; each update then refreshes the owner, runs the emitter updater,
 * spawns, and moves what is alive. Live particles stay packed at the front of the pool, so
 * liveCount is both the end of each loop and the next free place. Unspent spawn time carries over
 * between updates.
 */
#include "engine/graphics/particles/ParticleEmitter.h"

#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/particles/ParticleWorld.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "engine/resources/ResourceManager.h"

namespace DEVizedu2 {

ParticleEmitter::ParticleEmitter(ParticleEffect effect, const Particle& particleTemplate, float depth,
                                 const std::string& texture)
{
    init(effect, particleTemplate, depth, texture, 0, nullptr, nullptr);
}

ParticleEmitter::ParticleEmitter(ParticleEffect effect, const Particle& particleTemplate, float depth,
                                 const std::string& texture, unsigned ownerId)
{
    init(effect, particleTemplate, depth, texture, ownerId, nullptr, nullptr);
}

ParticleEmitter::ParticleEmitter(ParticleEffect effect, const Particle& particleTemplate, float depth,
                                 const std::string& texture, unsigned ownerId, ParticleUpdater* particleUpdater,
                                 ParticleEmitterUpdater* emitterUpdater)
{
    init(effect, particleTemplate, depth, texture, ownerId, particleUpdater, emitterUpdater);
}

// Defined here because deleting the mesh needs the complete Mesh type, which the header only
// declares.
ParticleEmitter::~ParticleEmitter() = default;

void ParticleEmitter::init(ParticleEffect effect, const Particle& source, float drawDepth,
                           const std::string& textureFile, unsigned owner, ParticleUpdater* givenParticleUpdater,
                           ParticleEmitterUpdater* givenEmitterUpdater)
{
    mesh = std::make_unique<Mesh>();
    texture = ResourceManager::get<Texture>(textureFile);
    shader = ResourceManager::get<Shader>(DefaultShaderFile);

    particleTemplate = source;
    particleTemplate.age = 0.0f;
    particleTemplate.lifetime = 0.0f;
    particleTemplate.alive = false;
    elapsed = source.age;
    duration = source.lifetime;
    depth = drawDepth;

    spawnAccumulator = 0.0f;
    liveCount = 0;
    spawner.reset();
    particleUpdater.reset(givenParticleUpdater);
    emitterUpdater.reset(givenEmitterUpdater);
    ownerId = owner;
    emitting = true;

    // Comes last, since the resets above would otherwise discard the strategies and values the
    // preset sets.
    applyPreset(effect);
}

void ParticleEmitter::update(float dt)
{
    spawnAccumulator += dt;
    // Done before the strategies run, so that they see this update's owner pointers and template
    // position.
    findOwner();
    if (emitterUpdater) {
        emitterUpdater->update(dt, *this);
    }
    if (emitting) {
        elapsed += dt;
        // A duration of 0 ends emission at the first update with a positive dt, after one round of
        // spawning; a negative one never ends it.
        if (elapsed > duration && duration >= 0.0f) {
            emitting = false;
        }
        // The update that ends emission still spawns what its time gave.
        spawnParticles();
    }
    if (dt > 0.0f) {
        updateParticles(dt);
    }
}

void ParticleEmitter::findOwner()
{
    // Cleared and looked up by id each time, because the owner may have gone since the last update
    // and an old pointer would dangle.
    ownerTransform = nullptr;
    ownerKinematics = nullptr;
    if (ownerId == 0) {
        return;
    }
    GameObject* owner = ObjectFactory::instance ? ObjectFactory::instance->getObject(ownerId) : nullptr;
    if (!owner) {
        // The particles already out live on.
        emitting = false;
        return;
    }
    ownerTransform = owner->getComponent<TransformComponent>();
    ownerKinematics = ParticleWorld::kinematicsOf(owner);
    if (ownerTransform) {
        particleTemplate.position = ownerTransform->position;
        // This rotation lasts only until emitParticle overwrites it with a random draw.
        particleTemplate.rotation = ownerTransform->rotation;
    }
}

void ParticleEmitter::spawnParticles()
{
    // Drawn once per update, so all particles of this round share one interval. A rate of 0 or
    // less returns with the accumulated time kept.
    const float perSecond = rate.random();
    if (perSecond <= 0.0f) {
        return;
    }
    const float interval = 1.0f / perSecond;
    // At 20 particles per second the interval is 0.05 s, so 0.12 s accumulated gives two particles
    // and leaves about 0.02 s. A full pool also ends the loop, and the unspent time waits for free
    // places.
    while (interval <= spawnAccumulator && liveCount < capacity) {
        Particle* particle = emitParticle();
        if (particle && spawner) {
            spawner->spawn(*this, *particle);
        }
        spawnAccumulator -= interval;
    }
}

Particle* ParticleEmitter::emitParticle()
{
    if (liveCount >= capacity) {
        return nullptr;
    }
    // A single draw serves both sides, which keeps the particle square.
    const float side = size.random();
    particleTemplate.size = {side, side};
    particleTemplate.rotation = rotation.random();
    particleTemplate.angularVelocity = angularVelocity.random();
    Particle& particle = pool[static_cast<std::size_t>(liveCount)];
    particle.init(particleTemplate, lifetime.random());
    ++liveCount;
    // The pointer is good for immediate use only: updateParticles may later move another particle
    // into this place.
    return &particle;
}

void ParticleEmitter::updateParticles(float dt)
{
    int i = 0;
    while (i < liveCount) {
        Particle& particle = pool[static_cast<std::size_t>(i)];
        bool keep = true;
        // A particle with a lifetime of 0 or less does not age here; only the updater can end it.
        if (particle.lifetime > 0.0f) {
            particle.age += dt;
            keep = particle.age < particle.lifetime;
        }
        // An expired particle is neither moved nor shown to the updater, and the updater sees the
        // position after the move.
        if (keep) {
            particle.position += particle.direction * (particle.speed * dt);
            particle.rotation += particle.angularVelocity * dt;
            if (particleUpdater) {
                keep = particleUpdater->update(dt, *this, particle);
            }
        }
        if (keep) {
            ++i;
            continue;
        }
        // The last live particle takes the dead one's place and is processed next.
        const std::size_t last = static_cast<std::size_t>(liveCount - 1);
        // With 5 live and entry 1 dying, entry 4 is copied to 1 and the count drops to 4. If the
        // dead one is itself last, lowering the count is what removes it.
        particle = pool[last];
        pool[last].alive = false;
        --liveCount;
    }
}

void ParticleEmitter::applyForce(const Vec2& force, float strength, float dt)
{
    for (int i = 0; i < liveCount; ++i) {
        pool[static_cast<std::size_t>(i)].applyForce(force, strength, dt);
    }
}

void ParticleEmitter::pushOutward(float strength, float dt)
{
    for (int i = 0; i < liveCount; ++i) {
        Particle& particle = pool[static_cast<std::size_t>(i)];
        // The centre is the template's present position, which follows an owner, not the point
        // where the particle was spawned.
        Vec2 away = particle.position - particleTemplate.position;
        away.normalize();
        particle.applyForce(away, strength, dt);
    }
}

void ParticleEmitter::addUnitQuad()
{
    // Sides of length 1 centred on the origin let Particle::worldMatrix scale the quad directly to
    // the particle's size and turn it about its middle. Both triangles wind the same way,
    // clockwise with y up.
    mesh->addTriangle(-0.5f, 0.5f, 0.0f, 0.0f, 0.0f, //
                      0.5f, 0.5f, 0.0f, 1.0f, 0.0f, //
                      -0.5f, -0.5f, 0.0f, 0.0f, 1.0f);
    mesh->addTriangle(0.5f, 0.5f, 0.0f, 1.0f, 0.0f, //
                      0.5f, -0.5f, 0.0f, 1.0f, 1.0f, //
                      -0.5f, -0.5f, 0.0f, 0.0f, 1.0f);
    // Runs after both triangles are added, and the handle test keeps an existing device mesh from
    // being created again. Without a graphics system or renderer the quad stays without one here.
    if (mesh->graphicsSystem && mesh->graphicsSystem->renderer && !mesh->handle) {
        mesh->graphicsSystem->renderer->createMesh(*mesh);
    }
}

} // namespace DEVizedu2
