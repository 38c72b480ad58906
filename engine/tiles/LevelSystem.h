#pragma once
// The level system. Holds no tile map yet.

#include "engine/core/ISystem.h"

namespace DEVizedu2 {

class LevelSystem : public ISystem {
public:
    LevelSystem() : ISystem(SystemType::Level) {}

    void initialize() override {}
    void update(float) override {}
    void shutdown() override { unloadTileMap(); }
    void addComponent(IComponent*) override {}
    void removeComponent(IComponent*) override {}

    // Releases the current tile map.
    void unloadTileMap() {}
};

} // namespace DEVizedu2
