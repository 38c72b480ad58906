#pragma once
// The action system. Runs no action lists yet.

#include "engine/core/ISystem.h"
#include "engine/objects/IComponent.h"

namespace DEVizedu2 {

class ActionSystem : public ISystem {
public:
    ActionSystem() : ISystem(SystemType::Action, static_cast<int>(ComponentType::Action)) {}

    void initialize() override {}
    void update(float) override {}
    void shutdown() override { clearTemporaryLists(); }
    void addComponent(IComponent*) override {}
    void removeComponent(IComponent*) override {}

    // Deletes every temporary action list.
    void clearTemporaryLists() {}
};

} // namespace DEVizedu2
