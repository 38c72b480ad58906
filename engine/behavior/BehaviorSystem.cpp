#include "engine/behavior/BehaviorSystem.h"

#include <algorithm>

#include "engine/behavior/FlockingComponent.h"
#include "engine/behavior/StateMachine.h"
#include "engine/objects/IComponent.h"

namespace DEVizedu2 {

BehaviorSystem::BehaviorSystem()
    : ISystem(Type, static_cast<int>(ComponentType::StateMachine),
              static_cast<int>(ComponentType::Flocking)),
      flockSettings(FlockingSettings::load())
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
    // After the machines, which move the follow points this steering heads for.
    updateFlocks();
}

void BehaviorSystem::updateFlocks()
{
    for (auto& [key, members] : flocks) {
        steered.clear();
        group.clear();
        for (FlockingComponent* member : members) {
            if (!member->disabled && FlockingComponent::canSteer(member->ghost)) {
                steered.push_back(member);
                group.push_back(member->ghost);
            }
        }
        for (FlockingComponent* member : steered) {
            member->applySteering(group, flockSettings);
        }
    }
}

void BehaviorSystem::addComponent(IComponent* component)
{
    // The type alone is not trusted: only a real machine is ever updated.
    if (auto* machine = dynamic_cast<StateMachine*>(component)) {
        stateMachines.push_back(machine);
    }
    if (auto* flocking = dynamic_cast<FlockingComponent*>(component)) {
        flocks[flocking->flockKey].push_back(flocking);
    }
}

void BehaviorSystem::removeComponent(IComponent* component)
{
    if (auto* flocking = dynamic_cast<FlockingComponent*>(component)) {
        // Every flock, in case the key changed after the component joined.
        for (auto& [key, members] : flocks) {
            std::erase(members, flocking);
        }
        return;
    }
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
