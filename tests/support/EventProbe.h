#pragma once
// An event listener that logs every event it hears, and an event that logs its own deletion.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/EventListener.h"

namespace testsupport {

struct HeardEvent {
    std::string listener;
    std::string event;
    const DEVizedu2::Event* address = nullptr; // compare only; the event may be gone
    int key = -1;                              // the key of a KeyboardEvent
    int kind = -1;                             // the kind of a Win32Event
};

class EventProbe : public DEVizedu2::EventListener {
public:
    EventProbe(std::string name, std::vector<HeardEvent>& log) : name(std::move(name)), log(log) {}

    // Connects the probe's handler to the event name.
    void listen(const std::string& eventName);
    // Connects it to the events of that name about one object.
    void listenFor(const std::string& eventName, int objectId);
    void onEvent(const DEVizedu2::Event* event);

    // Runs after each event is logged, to act from inside a dispatch.
    std::function<void(const DEVizedu2::Event*)> onHear;

    std::string name;

private:
    std::vector<HeardEvent>& log;
};

// An event that appends "<name>.deleted" to a log when it is deleted.
class TrackedEvent : public DEVizedu2::Event {
public:
    TrackedEvent(std::string name, std::vector<std::string>& deletions)
        : Event(std::move(name)), deletions(deletions)
    {
    }
    ~TrackedEvent() override { deletions.push_back(name + ".deleted"); }

private:
    std::vector<std::string>& deletions;
};

// Names of the heard events, in order.
[[nodiscard]] std::vector<std::string> eventNames(const std::vector<HeardEvent>& log);

} // namespace testsupport
