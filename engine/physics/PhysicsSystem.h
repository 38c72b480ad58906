#pragma once
// The physics system. Moves nothing yet; keeps the debug-draw master switch the Core sets each frame.

#include "engine/core/ISystem.h"

namespace DEVizedu2 {

struct DebugDrawSettings {
    bool debugDrawEnabled = false; // master switch
};

class PhysicsSystem : public ISystem {
public:
    PhysicsSystem();

    void initialize() override {}
    void update(float) override {}
    void shutdown() override {}
    void addComponent(IComponent*) override {}
    void removeComponent(IComponent*) override {}

    DebugDrawSettings debugDraw;
};

} // namespace DEVizedu2
