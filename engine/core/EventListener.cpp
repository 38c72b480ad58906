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

void EventListener::disconnectAll()
{
    for (const auto& [name, handler] : handlers) {
        EventSystem::unregisterListener(name, handler, this);
    }
    handlers.clear();
}

} // namespace DEVizedu2
