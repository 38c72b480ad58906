#pragma once
// A cherry-tree decoration that sheds petals without end: they fall from a point near its left edge, land
// on the tiles and fade. The tree's picture and size come from its archetype.

#include "engine/objects/GameObject.h"

namespace DEVizedu2 {
class ParticleEmitter;
}

namespace ZarkinVask {

class SakuraTree : public DEVizedu2::GameObject {
public:
    // The petals fall from this far in from the tree's left edge, and this fraction of its height below its
    // centre, drawn just behind the tree.
    static constexpr float PetalInset = 32.0f;
    static constexpr float PetalDrop = 0.125f;
    static constexpr float PetalDepthStep = 0.01f;

    // Starts the petals.
    void initialize() override;

    // Hands a new petal emitter at the tree to the particle manager.
    void addPetalEmitter();

    DEVizedu2::ParticleEmitter* petalEmitter = nullptr; // the particle manager's; null until initialised
};

} // namespace ZarkinVask
