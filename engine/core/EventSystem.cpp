#include "engine/core/EventSystem.h"

#include "engine/core/EventAggregator.h"

namespace DEVizedu2 {
namespace {

struct PendingEntry {
    std::string name;
    EventSystem::ListenerEntry entry;
};

// Walks in progress (a handler may dispatch at once from inside a dispatch), and what they put off.
struct WalkState {
    int depth = 0;
    bool removedSome = false;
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
        for (auto& pending : state.added) {
            registry.emplace(std::move(pending.name), std::move(pending.entry));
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
        if (it->name == eventName && matches(it->entry, handler, owner)) {
            state.added.erase(it);
            return;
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
    EventAggregator::EventMap& events = EventAggregator::instance().current;
    WalkGuard guard;
    if (registry.size() < events.size()) {
        // Listener-major: each handler hears every event of its name, in posting order.
        for (auto& [name, entry] : registry) {
            auto [first, last] = events.equal_range(name);
            for (auto it = first; it != last && !entry.removed; ++it) {
                entry.handler(it->second);
            }
        }
    } else {
        // Event-major: each event reaches every handler of its name, in registration order.
        for (auto& [name, event] : events) {
            auto [first, last] = registry.equal_range(name);
            for (auto it = first; it != last; ++it) {
                if (!it->second.removed) {
                    it->second.handler(event);
                }
            }
        }
    }
}

} // namespace DEVizedu2
