/*
 * Fills and empties a contact's fixed point slots, where pointUsed, not the stored values, tells
 * which slots hold a point.
 */
#include "engine/physics/Contact.h"

namespace DEVizedu2 {

void Contact::addPoint(const Vec2& point, float depth)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!pointUsed[i]) {
            points[i] = {point.x, point.y, depth};
            pointUsed[i] = 1;
            return;
        }
    }
}

void Contact::clearPoints()
{
    points = {};
    pointUsed = {};
}

} // namespace DEVizedu2
