#pragma once
// Gives a game object its own action list, on which its scripts run: the main script on lane 0, effects
// beside it on lane 1. Game code attaches it; it never comes from an archetype.

#include <memory>

#include "engine/core/ListPlace.h"
#include "engine/actions/ActionList.h"
#include "engine/objects/IComponent.h"

namespace DEVizedu2 {

class ActionComponent : public IComponent {
public:
    static constexpr ComponentType Type = ComponentType::Action;
    // The lane addActionFront puts actions in front of.
    static constexpr int FrontLane = 1;

    ActionComponent() : IComponent(Type), actions(std::make_unique<ActionList>()) {}

    // Scripts are not copied: an object made from an archetype starts without one.
    [[nodiscard]] IComponent* clone() const override { return nullptr; }
    void read(Serializer&) override {}
    void write(Serializer&) override {}

    void addAction(Action* action, int lane);
    // Puts the action in front of lane 1, so it starts at the list's next update even when a blocking action
    // is running there.
    void addActionFront(Action* action);
    // Deletes every action and every lane of the list.
    void clear();

    std::unique_ptr<ActionList> actions; // owned, with every action in it
    ListPlace<ActionComponent> systemPlace; // its place in the action system's components
};

} // namespace DEVizedu2
