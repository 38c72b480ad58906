#pragma once
// Runs every registered state machine once per fixed sub-step, in registration order.
// Registered with no flags: while the pause menu suspends it, nothing of it runs at all, so no condition is
// tested and no state or timer kept by a state moves on.

#include <vector>

#include "engine/core/ISystem.h"

namespace DEVizedu2 {

class StateMachine;

class BehaviorSystem : public ISystem {
public:
    BehaviorSystem();

    void initialize() override {}
    // StateMachine::update(dt) of each machine registered when the update starts.
    void update(float dt) override;
    void shutdown() override {}
    // A state machine joins stateMachines.
    void addComponent(IComponent* component) override;
    // Takes out every entry of the component.
    void removeComponent(IComponent* component) override;

    // In registration order; not owned. An entry taken out during an update is null until the update ends.
    std::vector<StateMachine*> stateMachines;

private:
    bool updating = false;
    bool removedWhileUpdating = false; // null entries to drop once the update ends
};

} // namespace DEVizedu2
