#pragma once
// A particle effect: a fixed pool of particles, spawned at a rate from a template that can follow an owner
// object, shaped by three exchangeable strategies (a spawner that places and launches each new particle, a
// particle updater run on every live particle, an emitter updater run on the emitter itself). Game code
// builds one with a preset id and hands it to the graphics system's ParticleManager, which owns it from then
// on, updates it every frame and deletes it once it has stopped emitting and its last particle has died.

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/particles/Particle.h"
#include "engine/graphics/particles/ParticleEffect.h"
#include "engine/math/Random.h"

namespace DEVizedu2 {

class KinematicsComponent;
class Mesh;
class Shader;
class Texture;
class TransformComponent;

class ParticleEmitter {
public:
    // Places and launches a particle the emitter has just given out.
    class ParticleSpawner {
    public:
        virtual ~ParticleSpawner() = default;
        virtual void spawn(ParticleEmitter& emitter, Particle& particle) = 0;
    };

    // Runs on every live particle after it moved; false kills it.
    class ParticleUpdater {
    public:
        virtual ~ParticleUpdater() = default;
        virtual bool update(float dt, ParticleEmitter& emitter, Particle& particle) = 0;
    };

    // Runs on the emitter once per update, before it spawns.
    class ParticleEmitterUpdater {
    public:
        virtual ~ParticleEmitterUpdater() = default;
        virtual void update(float dt, ParticleEmitter& emitter) = 0;
    };

    // The template's age and lifetime become elapsed and duration (callers pass 0 and -1); its colour, size,
    // position, direction, speed, rotation and spin are what new particles start from, as the preset changes
    // them. The texture is the cached texture of that file. The emitter owns the updaters it is given; the
    // preset may replace them.
    ParticleEmitter(ParticleEffect effect, const Particle& particleTemplate, float depth, const std::string& texture);
    ParticleEmitter(ParticleEffect effect, const Particle& particleTemplate, float depth, const std::string& texture,
                    unsigned ownerId);
    ParticleEmitter(ParticleEffect effect, const Particle& particleTemplate, float depth, const std::string& texture,
                    unsigned ownerId, ParticleUpdater* particleUpdater, ParticleEmitterUpdater* emitterUpdater);
    ParticleEmitter(const ParticleEmitter&) = delete;
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;
    ~ParticleEmitter();

    // One frame: the owner is looked up (the template follows its transform; without it emission stops), the
    // emitter updater runs, new particles are spawned while emitting, and with dt above 0 the live particles
    // age, move and are updated.
    void update(float dt);
    // Particle::applyForce on every live particle.
    void applyForce(const Vec2& force, float strength, float dt);
    // Pushes every live particle away from the template position.
    void pushOutward(float strength, float dt);
    // Configures the emitter for the effect; the last step of construction.
    void applyPreset(ParticleEffect effect);

    // The live particles are the first liveCount entries of the pool.
    [[nodiscard]] bool hasLiveParticles() const { return liveCount > 0; }

    std::unique_ptr<Mesh> mesh; // the unit quad every particle is drawn with
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Shader> shader;
    // What new particles start from. Its position and rotation follow the owner; its age and lifetime are not
    // read (elapsed and duration stand in their place).
    Particle particleTemplate;
    float elapsed = 0.0f;   // seconds emitted
    float duration = -1.0f; // seconds to emit; negative: endless
    float depth = 0.0f;     // draw order among the drawables' depths
    std::vector<Particle> pool; // capacity particles, allocated once by the preset
    int liveCount = 0;
    int capacity = 0;
    FloatRange rate;            // particles per second
    FloatRange lifetime;        // seconds
    FloatRange size;            // side length
    FloatRange angularVelocity; // radians per second
    FloatRange rotation;        // radians
    std::unique_ptr<ParticleSpawner> spawner;
    std::unique_ptr<ParticleUpdater> particleUpdater;
    std::unique_ptr<ParticleEmitterUpdater> emitterUpdater;
    float spawnAccumulator = 0.0f; // seconds not yet turned into particles; not capped, so a pause makes a burst
    bool emitting = true;
    unsigned ownerId = 0;                           // 0: none
    TransformComponent* ownerTransform = nullptr;   // the owner's, found at the last update
    KinematicsComponent* ownerKinematics = nullptr; // the owner's, found at the last update

private:
    void init(ParticleEffect effect, const Particle& source, float drawDepth, const std::string& textureFile,
              unsigned owner, ParticleUpdater* givenParticleUpdater, ParticleEmitterUpdater* givenEmitterUpdater);
    void findOwner();
    void spawnParticles();
    // The next particle of the pool, made from the template with freshly drawn size, rotation, spin and
    // lifetime; null when the pool is full.
    Particle* emitParticle();
    void updateParticles(float dt);
    void addUnitQuad();
};

} // namespace DEVizedu2
