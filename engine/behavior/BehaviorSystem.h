#pragma once
// Runs every registered state machine once per fixed sub-step, in registration order, then gives every
// enabled member of each ghost flock one steering step.
// Registered with no flags: while the pause menu suspends it, nothing of it runs at all, so no condition is
// tested and no state or timer kept by a state moves on.

#include <list>
#include <unordered_map>

#include "engine/behavior/FlockingSettings.h"
#include "engine/core/ISystem.h"
#include "engine/core/ListPlace.h"

namespace DEVizedu2 {

class FlockingComponent;
class GameObject;
class StateMachine;

class BehaviorSystem : public ISystem {
public:
    // The id it registers under; Core::system<BehaviorSystem>() finds it by this.
    static constexpr SystemType Type = SystemType::Behavior;

    // Reads the flocking settings from the game settings file.
    BehaviorSystem();

    void initialize() override {}
    // StateMachine::update(dt) of each machine registered when the update starts, then updateFlocks.
    void update(float dt) override;
    void shutdown() override {}
    // A state machine joins stateMachines; a flocking component joins the flock of its key.
    void addComponent(IComponent* component) override;
    // Takes the component's entry out, in constant time.
    void removeComponent(IComponent* component) override;

    // For each flock: the group is the steerable ghost of every enabled member, in flock order; then each of
    // those members steers once against it, in the same order.
    void updateFlocks();

    // In registration order; not owned. An entry taken out during an update is null until the update ends.
    MemberList<StateMachine> stateMachines;
    // Members by flock key, each flock in the order its members joined; not owned.
    std::unordered_map<int, MemberList<FlockingComponent>> flocks;
    FlockingSettings flockSettings; // read by the constructor

private:
    bool updating = false;
    // Scratch of updateFlocks, kept so a step allocates nothing once the flocks have their size.
    std::vector<FlockingComponent*> steered;
    std::vector<GameObject*> group;
};

} // namespace DEVizedu2
