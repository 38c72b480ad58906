/*
 * Keeps posted events in two queues, so handlers can post while the other queue is being
 * dispatched. Posting adds to next; update empties current and swaps the two. An event therefore
 * lives until the second update after its post.
 */
#include "engine/core/EventAggregator.h"

#include <utility>

namespace DEVizedu2 {

EventQueue::~EventQueue()
{
    deleteAll();
}

void EventQueue::push(Event* event)
{
    // The remembered group stays valid because groups are never erased and map insertions leave
    // iterators intact.
    if (lastGroup == byName.end() || lastGroup->first != event->name) {
        lastGroup = byName.find(event->name);
        if (lastGroup == byName.end()) {
            lastGroup = byName.emplace(event->name, std::vector<Event*>{}).first;
        }
    }
    lastGroup->second.push_back(event);
    ++count;
}

void EventQueue::deleteAll()
{
    if (count == 0) {
        return;
    }
    for (auto& [name, events] : byName) {
        for (Event* event : events) {
            delete event;
        }
        events.clear();
    }
    count = 0;
}

void EventQueue::swap(EventQueue& other) noexcept
{
    byName.swap(other.byName);
    std::swap(count, other.count);
    // Map nodes move with their map, so each remembered group now belongs to the other queue.
    lastGroup = byName.end();
    other.lastGroup = other.byName.end();
}

std::span<Event* const> EventQueue::named(std::string_view name) const
{
    const auto found = byName.find(name);
    if (found == byName.end()) {
        return {};
    }
    return found->second;
}

EventAggregator& EventAggregator::instance()
{
    static EventAggregator aggregator;
    return aggregator;
}

void EventAggregator::post(Event* event)
{
    if (event) {
        next.push(event);
    }
}

void EventAggregator::update(float)
{
    // Deleting comes before the swap: otherwise the events already dispatched would land in next
    // and be dispatched again.
    current.deleteAll();
    current.swap(next);
}

void postEvent(Event* event)
{
    EventAggregator::instance().post(event);
}

} // namespace DEVizedu2
