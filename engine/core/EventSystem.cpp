#include "engine/core/EventSystem.h"

#include "engine/core/EventAggregator.h"

namespace DEVizedu2 {
namespace {

constexpr int NoObject = -1;

struct PendingEntry {
    std::string name;
    EventSystem::ListenerEntry entry;
    int objectId = NoObject; // registered for this object; NoObject: for the name
};

// Walks in progress (a handler may dispatch at once from inside a dispatch), and what they put off.
struct WalkState {
    int depth = 0;
    bool removedSome = false;
    std::vector<int> objectsRemovedFrom; // objects whose entries were marked removed
    std::list<PendingEntry> added;
};

WalkState& walkState()
{
    static auto* state = new WalkState;
    return *state;
}

bool matches(const EventSystem::ListenerEntry& entry, const EventHandler& handler, EventListener* owner)
{
    return !entry.removed && entry.owner == owner && handler.sameFunction(entry.handler);
}

// Keeps the registry steady while handlers run; the changes they asked for are applied when the outermost
// walk ends.
class WalkGuard {
public:
    WalkGuard() { ++walkState().depth; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;
    ~WalkGuard()
    {
        WalkState& state = walkState();
        if (--state.depth > 0) {
            return;
        }
        EventSystem::Registry& registry = EventSystem::listeners();
        if (state.removedSome) {
            std::erase_if(registry, [](const auto& item) { return item.second.removed; });
            state.removedSome = false;
        }
        EventSystem::ObjectRegistry& objects = EventSystem::objectListeners();
        for (int objectId : state.objectsRemovedFrom) {
            auto found = objects.find(objectId);
            if (found == objects.end()) {
                continue;
            }
            std::erase_if(found->second, [](const auto& item) { return item.entry.removed; });
            if (found->second.empty()) {
                objects.erase(found);
            }
        }
        state.objectsRemovedFrom.clear();
        for (auto& pending : state.added) {
            if (pending.objectId == NoObject) {
                registry.emplace(std::move(pending.name), std::move(pending.entry));
            } else {
                objects[pending.objectId].push_back({std::move(pending.name), std::move(pending.entry)});
            }
        }
        state.added.clear();
    }
};

} // namespace

EventSystem::EventSystem() : ISystem(Type) {}

// Never destroyed: a listener that outlives static destruction (one in static storage) still unregisters
// safely at exit.
EventSystem::Registry& EventSystem::listeners()
{
    static auto* registry = new Registry;
    return *registry;
}

void EventSystem::registerListener(const std::string& eventName, const EventHandler& handler, EventListener* owner)
{
    WalkState& state = walkState();
    if (state.depth > 0) {
        state.added.push_back({eventName, {handler, owner}});
        return;
    }
    listeners().emplace(eventName, ListenerEntry{handler, owner});
}

void EventSystem::unregisterListener(const std::string& eventName, const EventHandler& handler, EventListener* owner)
{
    WalkState& state = walkState();
    auto [first, last] = listeners().equal_range(eventName);
    for (auto it = first; it != last; ++it) {
        if (!matches(it->second, handler, owner)) {
            continue;
        }
        if (state.depth > 0) {
            it->second.removed = true;
            state.removedSome = true;
        } else {
            listeners().erase(it);
        }
        return;
    }
    // Registered during the walk in progress and not yet in the registry.
    for (auto it = state.added.begin(); it != state.added.end(); ++it) {
        if (it->objectId == NoObject && it->name == eventName && matches(it->entry, handler, owner)) {
            state.added.erase(it);
            return;
        }
    }
}

EventSystem::ObjectRegistry& EventSystem::objectListeners()
{
    static auto* registry = new ObjectRegistry;
    return *registry;
}

void EventSystem::registerObjectListener(const std::string& eventName, int objectId, const EventHandler& handler,
                                         EventListener* owner)
{
    WalkState& state = walkState();
    if (state.depth > 0) {
        state.added.push_back({eventName, {handler, owner}, objectId});
        return;
    }
    objectListeners()[objectId].push_back({eventName, {handler, owner}});
}

void EventSystem::unregisterObjectListener(const std::string& eventName, int objectId, const EventHandler& handler,
                                           EventListener* owner)
{
    WalkState& state = walkState();
    ObjectRegistry& objects = objectListeners();
    if (auto found = objects.find(objectId); found != objects.end()) {
        ObjectEntries& entries = found->second;
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->eventName != eventName || !matches(it->entry, handler, owner)) {
                continue;
            }
            if (state.depth > 0) {
                it->entry.removed = true;
                state.objectsRemovedFrom.push_back(objectId);
            } else {
                entries.erase(it);
                if (entries.empty()) {
                    objects.erase(found);
                }
            }
            return;
        }
    }
    for (auto it = state.added.begin(); it != state.added.end(); ++it) {
        if (it->objectId == objectId && it->name == eventName && matches(it->entry, handler, owner)) {
            state.added.erase(it);
            return;
        }
    }
}

void EventSystem::callObjectListeners(const Event* event)
{
    ObjectRegistry& objects = objectListeners();
    if (objects.empty()) {
        return;
    }
    WalkGuard guard;
    for (int index = 0; index < event->objectCount; ++index) {
        auto found = objects.find(event->objects[static_cast<std::size_t>(index)]);
        if (found == objects.end()) {
            continue;
        }
        // Entries are neither added nor erased while a walk is in progress, only marked.
        for (const ObjectEntry& item : found->second) {
            if (!item.entry.removed && item.eventName == event->name) {
                item.entry.handler(event);
            }
        }
    }
}

EventSystem::Range EventSystem::findListeners(const std::string& eventName)
{
    return listeners().equal_range(eventName);
}

void EventSystem::callListeners(Range range, const Event* event)
{
    WalkGuard guard;
    for (auto it = range.first; it != range.second; ++it) {
        if (!it->second.removed) {
            it->second.handler(event);
        }
    }
}

void EventSystem::dispatchNow(Event* event)
{
    if (event) {
        callListeners(findListeners(event->name), event);
        callObjectListeners(event);
    }
}

void EventSystem::update(float dt)
{
    EventAggregator::instance().update(dt);
    dispatchCurrent();
}

void EventSystem::dispatchCurrent()
{
    Registry& registry = listeners();
    const EventQueue& events = EventAggregator::instance().current;
    WalkGuard guard;
    if (registry.size() < events.size()) {
        // Listener-major: each handler hears every event of its name, in posting order.
        for (auto& [name, entry] : registry) {
            for (Event* event : events.named(name)) {
                if (entry.removed) {
                    break;
                }
                entry.handler(event);
            }
        }
    } else {
        // Event-major: each event reaches every handler of its name, in registration order. Handlers added
        // during the walk join the registry after it, so one name's range holds for all its events.
        for (const auto& [name, named] : events.groups()) {
            if (named.empty()) {
                continue;
            }
            auto [first, last] = registry.equal_range(name);
            for (Event* event : named) {
                for (auto it = first; it != last; ++it) {
                    if (!it->second.removed) {
                        it->second.handler(event);
                    }
                }
            }
        }
    }
    // Then the events about objects, in the same order, to the handlers of those objects.
    if (!objectListeners().empty()) {
        events.forEach([](const std::string&, const Event* event) {
            if (event->objectCount > 0) {
                callObjectListeners(event);
            }
        });
    }
}

} // namespace DEVizedu2
