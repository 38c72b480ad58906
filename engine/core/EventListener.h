#pragma once
// The base of objects that handle events: it remembers the handlers it connected and unregisters all of them
// when it is destroyed.

#include <map>
#include <string>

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
    // Unregisters every handler this listener connected.
    void disconnectAll();

    std::multimap<std::string, EventHandler> handlers; // this listener's own copy of each handler
};

} // namespace DEVizedu2
