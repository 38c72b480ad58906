#pragma once
// The program-wide queue of posted events. Events posted since the last update wait in the next map; each
// update deletes the events dispatched at the previous one and makes the next map current.

#include <map>
#include <string>

#include "engine/core/Event.h"

namespace DEVizedu2 {

class EventAggregator {
public:
    using EventMap = std::multimap<std::string, Event*>;

    [[nodiscard]] static EventAggregator& instance();

    EventAggregator() = default;
    EventAggregator(const EventAggregator&) = delete;
    EventAggregator& operator=(const EventAggregator&) = delete;
    virtual ~EventAggregator();

    void post(Event* event);
    // Deletes the current events, then the next map becomes current and the next map empty.
    void update(float dt);

    EventMap current; // owned: the events being dispatched in this update
    EventMap next;    // owned: the events posted since the last update
};

// Queues an event for the next event-system update; the aggregator owns it from here on.
void postEvent(Event* event);

} // namespace DEVizedu2
