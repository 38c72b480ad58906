#include "engine/behavior/BehaviorSystem.h"

#include <algorithm>

#include "engine/behavior/StateMachine.h"
#include "engine/objects/IComponent.h"

namespace DEVizedu2 {

BehaviorSystem::BehaviorSystem()
    : ISystem(SystemType::Behavior, static_cast<int>(ComponentType::StateMachine),
              static_cast<int>(ComponentType::Flocking))
{
}

void BehaviorSystem::update(float dt)
{
    updating = true;
    // A state may register or take out machines; those added now first run in the next update.
    const std::size_t count = stateMachines.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (StateMachine* machine = stateMachines[i]) {
            machine->update(dt);
        }
    }
    updating = false;
    if (removedWhileUpdating) {
        std::erase(stateMachines, nullptr);
        removedWhileUpdating = false;
    }
    // The ghost flocks' steering belongs after the machines, which move the follow points; it comes with the
    // flocking component.
}

void BehaviorSystem::addComponent(IComponent* component)
{
    // The type alone is not trusted: only a real machine is ever updated.
    if (auto* machine = dynamic_cast<StateMachine*>(component)) {
        stateMachines.push_back(machine);
    }
    // Flocking components (ComponentType::Flocking) are handed here too; they are ignored until the flocking
    // component and its flocks exist.
}

void BehaviorSystem::removeComponent(IComponent* component)
{
    auto* machine = dynamic_cast<StateMachine*>(component);
    if (!machine) {
        return;
    }
    if (updating) {
        std::replace(stateMachines.begin(), stateMachines.end(), machine, static_cast<StateMachine*>(nullptr));
        removedWhileUpdating = true;
    } else {
        std::erase(stateMachines, machine);
    }
}

} // namespace DEVizedu2
