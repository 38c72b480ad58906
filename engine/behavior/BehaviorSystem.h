#pragma once
// The behaviour system. Runs no state machines yet.

#include "engine/core/ISystem.h"
#include "engine/objects/IComponent.h"

namespace DEVizedu2 {

class BehaviorSystem : public ISystem {
public:
    BehaviorSystem()
        : ISystem(SystemType::Behavior, static_cast<int>(ComponentType::StateMachine),
                  static_cast<int>(ComponentType::Flocking))
    {
    }

    void initialize() override {}
    void update(float) override {}
    void shutdown() override {}
    void addComponent(IComponent*) override {}
    void removeComponent(IComponent*) override {}
};

} // namespace DEVizedu2
