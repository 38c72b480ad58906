#include "engine/graphics/particles/ParticleManager.h"

#include "engine/core/Core.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/particles/Damp.h"

namespace DEVizedu2 {

ParticleManager::~ParticleManager()
{
    removeAllEmitters();
}

ParticleManager* ParticleManager::current()
{
    GraphicsSystem* graphics = Core::system<GraphicsSystem>();
    return graphics ? &graphics->particles : nullptr;
}

void ParticleManager::addEmitter(ParticleEmitter* emitter)
{
    if (!emitter) {
        return;
    }
    auto position = emitters.begin();
    while (position != emitters.end() && (*position)->depth <= emitter->depth) {
        ++position;
    }
    emitters.emplace(position, emitter);
}

void ParticleManager::removeAllEmitters()
{
    // The list is emptied before the emitters go, so nothing reached from an emitter's destruction sees it
    // half torn down.
    std::list<std::unique_ptr<ParticleEmitter>> removed;
    removed.swap(emitters);
    removed.clear();
}

void ParticleManager::fastForward(float seconds)
{
    const float step = fixedFrameTime();
    if (step <= 0.0f) {
        return;
    }
    while (seconds > 0.0f) {
        update(seconds < step ? seconds : step);
        seconds -= step;
    }
}

void ParticleManager::update(float dt)
{
    // List iterators survive insertions, so emitters that particle updaters add during this walk (a music
    // note's pop) are updated in it when they land after the current one.
    for (auto entry = emitters.begin(); entry != emitters.end();) {
        ParticleEmitter& emitter = **entry;
        emitter.update(dt);
        if (!emitter.emitting && !emitter.hasLiveParticles()) {
            entry = emitters.erase(entry);
        } else {
            ++entry;
        }
    }
}

void ParticleManager::stopEmittersOf(unsigned ownerId)
{
    // No object has id 0: those are the emitters without an owner.
    if (ownerId == 0) {
        return;
    }
    for (const auto& emitter : emitters) {
        if (emitter->ownerId == ownerId) {
            emitter->emitting = false;
        }
    }
}

} // namespace DEVizedu2
