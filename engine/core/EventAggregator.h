#pragma once
// The program-wide queue of posted events. Events posted since the last update wait in the next queue; each
// update deletes the events dispatched at the previous one and makes the next queue current.

#include <cstddef>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace DEVizedu2 {

// Owned events grouped by name: names in order, each name's events in posting order (the order of a multimap
// keyed by name). A name's group, and the room it grew to, is kept when the queue is emptied, so a steady
// stream of events allocates nothing for its place in the queue.
class EventQueue {
public:
    using Groups = std::map<std::string, std::vector<Event*>, std::less<>>;

    EventQueue() = default;
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;
    ~EventQueue();

    void push(Event* event);
    // Deletes every event; the groups stay, empty.
    void deleteAll();
    void swap(EventQueue& other) noexcept;

    [[nodiscard]] std::size_t size() const { return count; }
    // The events of one name, in posting order.
    [[nodiscard]] std::span<Event* const> named(std::string_view name) const;
    // Every group, names in order (a group may be empty).
    [[nodiscard]] const Groups& groups() const { return byName; }
    // Calls visit(name, event) for every event, in the order above.
    template <typename Visit>
    void forEach(Visit&& visit) const
    {
        for (const auto& [name, events] : byName) {
            for (Event* event : events) {
                visit(name, event);
            }
        }
    }

private:
    Groups byName;
    std::size_t count = 0;
    // The group the previous event went to: events of one name tend to come in runs.
    Groups::iterator lastGroup = byName.end();
};

class EventAggregator {
public:
    [[nodiscard]] static EventAggregator& instance();

    EventAggregator() = default;
    EventAggregator(const EventAggregator&) = delete;
    EventAggregator& operator=(const EventAggregator&) = delete;
    virtual ~EventAggregator() = default;

    void post(Event* event);
    // Deletes the current events, then the next queue becomes current and the next queue empty.
    void update(float dt);

    EventQueue current; // the events being dispatched in this update
    EventQueue next;    // the events posted since the last update
};

// Queues an event for the next event-system update; the aggregator owns it from here on.
void postEvent(Event* event);

} // namespace DEVizedu2
