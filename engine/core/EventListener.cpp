/*
 * Mirrors each registration made with the event system in the listener's own lists, so
 * disconnectAll, also run by the destructor, can unregister it by the same name, handler and
 * owner.
 */
#include "engine/core/EventListener.h"

#include "engine/core/EventSystem.h"

namespace DEVizedu2 {

EventListener::~EventListener()
{
    disconnectAll();
}

void EventListener::connect(const std::string& eventName, const EventHandler& handler)
{
    handlers.emplace(eventName, handler);
    EventSystem::registerListener(eventName, handler, this);
}

void EventListener::connectFor(const std::string& eventName, int objectId, const EventHandler& handler)
{
    objectHandlers.push_back({eventName, objectId, handler});
    EventSystem::registerObjectListener(eventName, objectId, handler, this);
}

void EventListener::disconnectAll()
{
    // Each call removes one registration, so a handler connected twice is listed twice and both
    // go.
    for (const auto& [name, handler] : handlers) {
        EventSystem::unregisterListener(name, handler, this);
    }
    handlers.clear();
    for (const ObjectHandler& entry : objectHandlers) {
        EventSystem::unregisterObjectListener(entry.eventName, entry.objectId, entry.handler, this);
    }
    objectHandlers.clear();
}

} // namespace DEVizedu2
