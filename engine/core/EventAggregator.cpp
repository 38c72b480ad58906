#include "engine/core/EventAggregator.h"

namespace DEVizedu2 {
namespace {

void deleteAll(EventAggregator::EventMap& events)
{
    for (auto& entry : events) {
        delete entry.second;
    }
    events.clear();
}

} // namespace

EventAggregator& EventAggregator::instance()
{
    static EventAggregator aggregator;
    return aggregator;
}

EventAggregator::~EventAggregator()
{
    deleteAll(current);
    deleteAll(next);
}

void EventAggregator::post(Event* event)
{
    if (event) {
        next.emplace(event->name, event);
    }
}

void EventAggregator::update(float)
{
    deleteAll(current);
    current.swap(next);
}

void postEvent(Event* event)
{
    EventAggregator::instance().post(event);
}

} // namespace DEVizedu2
