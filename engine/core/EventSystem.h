#pragma once
// The event dispatcher: at each update it hands every queued event to every handler registered under the
// event's name, walking whichever is smaller, the listener registry or the queued events; then each event
// about objects (collisions) to the handlers registered for those objects, in the same order of events, so
// an object's handlers hear only its own events, in the order they would have heard all of them.
//
// Handlers may connect and disconnect listeners, or destroy them, while a dispatch walks the registry: entries
// unregistered during a walk are marked and erased once the walk is over, and entries registered during a walk
// are added after it, so they first hear events at the next update.

#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/EventListener.h"
#include "engine/core/ISystem.h"
#include "engine/core/PooledAllocation.h"

namespace DEVizedu2 {

class EventSystem : public ISystem {
public:
    // The id it registers under; Core::system<EventSystem>() finds it by this.
    static constexpr SystemType Type = SystemType::EventDispatcher;

    struct ListenerEntry {
        EventHandler handler;   // an owned copy
        EventListener* owner;
        bool removed = false;   // unregistered during a walk; erased when the walk ends
    };
    using Registry = std::multimap<std::string, ListenerEntry>;
    using Range = std::pair<Registry::iterator, Registry::iterator>;
    struct ObjectEntry {
        std::string eventName;
        ListenerEntry entry;
    };
    using ObjectEntries = std::vector<ObjectEntry, PoolAllocator<ObjectEntry>>;
    // Object id -> the handlers registered for it, in registration order. Looked up for every collision
    // event, so its nodes and entries are pooled and lie in the order the objects registered.
    using ObjectRegistry = std::unordered_map<int, ObjectEntries, std::hash<int>, std::equal_to<int>,
                                              PoolAllocator<std::pair<const int, ObjectEntries>>>;

    EventSystem();

    void initialize() override {}
    void update(float dt) override;
    void shutdown() override {}
    void addComponent(IComponent*) override {}
    void removeComponent(IComponent*) override {}

    // The program-wide registry: event name -> {handler, owner}, in registration order within a name.
    [[nodiscard]] static Registry& listeners();

    static void registerListener(const std::string& eventName, const EventHandler& handler, EventListener* owner);
    // Removes the first entry under the name with the same kind of call, the same function and the same owner.
    static void unregisterListener(const std::string& eventName, const EventHandler& handler, EventListener* owner);
    // The registry of handlers for the events about one object, and its two calls, which follow the same
    // rules as the ones above.
    [[nodiscard]] static ObjectRegistry& objectListeners();
    static void registerObjectListener(const std::string& eventName, int objectId, const EventHandler& handler,
                                       EventListener* owner);
    static void unregisterObjectListener(const std::string& eventName, int objectId, const EventHandler& handler,
                                         EventListener* owner);
    [[nodiscard]] static Range findListeners(const std::string& eventName);
    // Calls each live handler of the range with the event, in registration order.
    static void callListeners(Range range, const Event* event);
    // Calls each live handler registered for one of the event's objects under its name.
    static void callObjectListeners(const Event* event);
    // Delivers the event at once, bypassing the queue; the caller keeps and deletes the event.
    static void dispatchNow(Event* event);

private:
    static void dispatchCurrent();
};

} // namespace DEVizedu2
