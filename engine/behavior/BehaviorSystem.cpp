#include "engine/behavior/BehaviorSystem.h"

#include <iterator>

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
    if (!stateMachines.empty()) {
        const auto last = std::prev(stateMachines.end());
        for (auto entry = stateMachines.begin();; ++entry) {
            if (StateMachine* machine = *entry) {
                machine->update(dt);
            }
            if (entry == last) {
                break;
            }
        }
    }
    updating = false;
    stateMachines.dropEmptied();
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
    if (auto* machine = dynamic_cast<StateMachine*>(component); machine && !machine->behaviorPlace.listed()) {
        machine->behaviorPlace.join(stateMachines, machine);
    }
    if (auto* flocking = dynamic_cast<FlockingComponent*>(component); flocking && !flocking->flockPlace.listed()) {
        flocking->joinedFlock = flocking->flockKey;
        flocking->flockPlace.join(flocks[flocking->flockKey], flocking);
    }
}

void BehaviorSystem::removeComponent(IComponent* component)
{
    if (auto* flocking = dynamic_cast<FlockingComponent*>(component)) {
        // The flock it joined, even when its key changed since.
        if (flocking->flockPlace.listed()) {
            flocking->flockPlace.leave(flocks[flocking->joinedFlock]);
        }
        return;
    }
    auto* machine = dynamic_cast<StateMachine*>(component);
    if (!machine || !machine->behaviorPlace.listed()) {
        return;
    }
    machine->behaviorPlace.leave(stateMachines, updating);
}

} // namespace DEVizedu2
