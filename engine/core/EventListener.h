#pragma once
// The base of objects that handle events: it remembers the handlers it connected and unregisters all of them
// when it is destroyed.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"

namespace DEVizedu2 {

class Event;

using EventHandler = Delegate<void(const Event*)>;

class EventListener {
public:
    EventListener() = default;
    // The registry knows a listener by its address, so a listener is never copied.
    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;
    virtual ~EventListener();

    // Keeps a copy of the handler and registers another copy with the event system under the name.
    void connect(const std::string& eventName, const EventHandler& handler);
    // The same for the events of that name about one object (Event::objects): the handler hears only those.
    void connectFor(const std::string& eventName, int objectId, const EventHandler& handler);
    // Unregisters every handler this listener connected.
    void disconnectAll();

    struct ObjectHandler {
        std::string eventName;
        int objectId = 0;
        EventHandler handler;
    };
    std::multimap<std::string, EventHandler> handlers; // this listener's own copy of each handler
    std::vector<ObjectHandler> objectHandlers;         // and of each one connected for an object
};

} // namespace DEVizedu2
