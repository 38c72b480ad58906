#pragma once
// Posted at every instrument hit: graves, shrines, planted sticky ghosts and a tutorial page listen for it.

#include <string>

#include "engine/core/Event.h"

namespace ZarkinVask {

inline const std::string VaskmingEventName = "ZarkinVaskming";

class VaskmingEvent : public DEVizedu2::Event {
public:
    // sender is the player; (x, y) its position at the hit.
    VaskmingEvent(void* sender, float x, float y) : Event(VaskmingEventName, sender), x(x), y(y) {}

    float x;
    float y;
};

} // namespace ZarkinVask
