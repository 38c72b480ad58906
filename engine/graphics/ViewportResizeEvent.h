#pragma once
// Posted by the renderer after a change of window size or mode, with the new client size.

#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vec2.h"

namespace DEVizedu2 {

inline const std::string ViewportResizeEventName = "ViewportResize";

class ViewportResizeEvent : public Event {
public:
    // No sender until the poster sets one.
    explicit ViewportResizeEvent(Vec2 size) : Event(ViewportResizeEventName), size(size) {}

    Vec2 size; // the client width and height in pixels
};

} // namespace DEVizedu2
