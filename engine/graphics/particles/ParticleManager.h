#pragma once
// Owns every particle emitter handed to it, keeps them in ascending depth for the renderer to merge with the
// drawables, updates them once a frame and deletes those that have stopped emitting and have no live
// particle left.

#include <list>
#include <memory>

#include "engine/graphics/particles/ParticleEmitter.h"

namespace DEVizedu2 {

class ParticleManager {
public:
    ParticleManager() = default;
    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;
    ~ParticleManager();

    // The graphics system's manager; null when the running core has no graphics system.
    [[nodiscard]] static ParticleManager* current();

    // Takes ownership; the emitter goes before the first one of greater depth, so equal depths keep the
    // order in which they were added. Emitters may be added while the manager updates.
    void addEmitter(ParticleEmitter* emitter);
    // Deletes every emitter.
    void removeAllEmitters();
    // Updates in steps of the core's fixed frame time, the last one shorter, until the seconds are used up.
    void fastForward(float seconds);
    // Every emitter in list order; an emitter that neither emits nor holds a live particle afterwards is
    // deleted.
    void update(float dt);
    // Clears ParticleEmitter::emitting on every emitter of that owner: they finish and are removed.
    void stopEmittersOf(unsigned ownerId);

    std::list<std::unique_ptr<ParticleEmitter>> emitters; // ascending depth
};

} // namespace DEVizedu2
