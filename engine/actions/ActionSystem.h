#pragma once
// Runs, once per fixed sub-step, the action list of every action component of a live object, then the
// temporary lists it owns (deleted once empty), then the persistent lists others own.

#include <list>
#include <memory>
#include <vector>

#include "engine/core/ISystem.h"
#include "engine/core/ListPlace.h"

namespace DEVizedu2 {

class ActionComponent;
class ActionList;

class ActionSystem : public ISystem {
public:
    // The id it registers under; Core::system<ActionSystem>() finds it by this.
    static constexpr SystemType Type = SystemType::Action;

    ActionSystem();
    ActionSystem(const ActionSystem&) = delete;
    ActionSystem& operator=(const ActionSystem&) = delete;
    // Frees the sequences; deletes the temporary lists that shutdown did not.
    ~ActionSystem() override;

    void initialize() override {}
    void update(float dt) override;
    void shutdown() override;
    void addComponent(IComponent* component) override;
    void removeComponent(IComponent* component) override;

    // A temporary list is owned by the system and deleted after the first update that leaves it empty; a
    // persistent one belongs to its caller, who takes it out again with removeList before deleting it.
    void addList(ActionList* list, bool temporary);
    // Deletes every temporary list with its actions, done or not.
    void clearTemporaryLists();
    // Takes the list out of the persistent lists without deleting it.
    void removeList(ActionList* list);

    // Each in insertion order. An entry taken out during an update is null until the update ends.
    MemberList<ActionComponent> components;    // not owned: the components of live objects
    std::vector<std::unique_ptr<ActionList>> temporaryLists;
    std::vector<ActionList*> persistentLists;   // not owned

private:
    // After the update: drops the emptied entries and deletes the lists it let go of.
    void sweep();

    bool updating = false;
    std::vector<std::unique_ptr<ActionList>> deletedLists; // temporary lists let go of during the update
};

} // namespace DEVizedu2
