/*
 * Every connection made here leads to onEvent, which flattens what it hears into one log entry,
 * appends it to the log the caller supplied and then runs the optional hook.
 */
#include "tests/support/EventProbe.h"

#include "engine/core/InputEvents.h"
#include "engine/core/Win32Event.h"

namespace testsupport {

void EventProbe::listen(const std::string& eventName)
{
    connect(eventName, DEVizedu2::EventHandler(this, &EventProbe::onEvent));
}

void EventProbe::listenFor(const std::string& eventName, int objectId)
{
    connectFor(eventName, objectId, DEVizedu2::EventHandler(this, &EventProbe::onEvent));
}

void EventProbe::onEvent(const DEVizedu2::Event* event)
{
    HeardEvent heard{name, event->name, event};
    // An event of neither type keeps key and kind at -1.
    if (const auto* keyboard = dynamic_cast<const DEVizedu2::KeyboardEvent*>(event)) {
        heard.key = keyboard->key;
    }
    if (const auto* focus = dynamic_cast<const DEVizedu2::Win32Event*>(event)) {
        heard.kind = focus->kind;
    }
    // Logged before the hook runs, so whatever the hook makes this probe hear is logged after it.
    log.push_back(heard);
    if (onHear) {
        onHear(event);
    }
}

std::vector<std::string> eventNames(const std::vector<HeardEvent>& log)
{
    std::vector<std::string> names;
    for (const HeardEvent& heard : log) {
        names.push_back(heard.event);
    }
    return names;
}

} // namespace testsupport
