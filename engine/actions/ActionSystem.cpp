/*
 * Drives the running action lists once per update in a fixed order: the component lists, the
 * temporary lists the system owns, then the persistent lists it only points to. Actions may add or
 * remove lists while they run, so every removal asks whether an update is in progress. If so, it
 * leaves a null in place, and sweep closes the gaps after the walks. Temporary lists let go of
 * meanwhile are parked in deletedLists, which keeps a list alive until its own update has
 * returned.
 */
#include "engine/actions/ActionSystem.h"

#include <algorithm>
#include <iterator>

#include "engine/actions/ActionComponent.h"
#include "engine/actions/ActionList.h"

namespace DEVizedu2 {

namespace {

// During an update an entry is only emptied, so the walk's indices stay valid; otherwise it is erased.
template <class T>
void takeOut(std::vector<T*>& entries, const T* item, bool updating)
{
    // The whole vector is walked, so a list that was added twice loses both entries.
    for (auto entry = entries.begin(); entry != entries.end();) {
        if (*entry != item) {
            ++entry;
        } else if (updating) {
            *entry++ = nullptr;
        } else {
            entry = entries.erase(entry);
        }
    }
}

} // namespace

ActionSystem::ActionSystem() : ISystem(Type, static_cast<int>(ComponentType::Action)) {}

ActionSystem::~ActionSystem()
{
    // The temporary lists in order, before the rest of the system goes.
    for (auto& list : temporaryLists) {
        list.reset();
    }
}

void ActionSystem::update(float dt)
{
    updating = true;
    // Each walk covers the entries present when it began; what is added during it waits for the next update.
    if (!components.empty()) {
        const auto last = std::prev(components.end());
        for (auto entry = components.begin();; ++entry) {
            if (ActionComponent* component = *entry) {
                component->actions->update(dt);
            }
            if (entry == last) {
                break;
            }
        }
    }
    for (std::size_t i = 0, count = temporaryLists.size(); i < count; ++i) {
        // The raw pointer outlives changes to the slot: an action can grow temporaryLists, which
        // may move its storage, or clear it, which moves this list to deletedLists.
        ActionList* list = temporaryLists[i].get();
        if (!list) {
            continue;
        }
        list->update(dt);
        // The slot is compared first because clearTemporaryLists may have emptied it during the
        // update; pushing it again would only park a null.
        if (temporaryLists[i].get() == list && list->isEmpty()) {
            deletedLists.push_back(std::move(temporaryLists[i]));
        }
    }
    for (std::size_t i = 0, count = persistentLists.size(); i < count; ++i) {
        if (ActionList* list = persistentLists[i]) {
            list->update(dt);
        }
    }
    // Cleared before sweep, so that a removal made by a list's destructor erases its entry at once
    // instead of leaving a null behind.
    updating = false;
    sweep();
}

void ActionSystem::sweep()
{
    components.dropEmptied();
    std::erase(temporaryLists, nullptr);
    std::erase(persistentLists, nullptr);
    std::vector<std::unique_ptr<ActionList>> batch;
    batch.swap(deletedLists);
    batch.clear();
}

void ActionSystem::shutdown()
{
    clearTemporaryLists();
}

void ActionSystem::addComponent(IComponent* component)
{
    // The cast gives null for a component of another kind, and one that is already listed is not
    // joined twice.
    if (auto* actionComponent = dynamic_cast<ActionComponent*>(component);
        actionComponent && !actionComponent->systemPlace.listed()) {
        actionComponent->systemPlace.join(components, actionComponent);
    }
}

void ActionSystem::removeComponent(IComponent* component)
{
    if (auto* actionComponent = dynamic_cast<ActionComponent*>(component)) {
        actionComponent->systemPlace.leave(components, updating);
    }
}

void ActionSystem::addList(ActionList* list, bool temporary)
{
    if (!list) {
        return;
    }
    if (temporary) {
        temporaryLists.emplace_back(list);
    } else {
        persistentLists.push_back(list);
    }
}

void ActionSystem::clearTemporaryLists()
{
    // One of these lists may be the one calling, so none is destroyed here; the nulls left behind
    // keep the indices of the walk in update valid.
    if (updating) {
        for (auto& list : temporaryLists) {
            if (list) {
                deletedLists.push_back(std::move(list));
            }
        }
        return;
    }
    // The member is emptied before anything is destroyed, so a destructor that reaches this system
    // finds no half-destroyed list.
    std::vector<std::unique_ptr<ActionList>> lists;
    lists.swap(temporaryLists);
    lists.clear();
}

void ActionSystem::removeList(ActionList* list)
{
    takeOut(persistentLists, list, updating);
}

} // namespace DEVizedu2
