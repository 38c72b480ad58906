/*
 * Approximates a circle with straight lines and appends finished outlines to the frame's buffer,
 * whose line count must grow together with its vertices.
 */
#include "engine/physics/DebugCircleLines.h"

#include <cmath>

namespace DEVizedu2 {

void buildCircleLines(std::uint32_t color, DebugLineList& lines, const Vec2& centre, float radius, int edges)
{
    // Also keeps the angle below from dividing by zero.
    if (edges <= 0) {
        return;
    }
    constexpr float TwoPi = 6.28318530717959f;
    DebugVertex previous{centre.x + radius, centre.y, DebugLineDepth, color};
    // Four edges at radius 10 visit (cx + 10, cy), (cx, cy - 10), (cx - 10, cy), (cx, cy + 10) and
    // the start again.
    for (int i = 1; i <= edges; ++i) {
        const float angle = static_cast<float>(i) * TwoPi / static_cast<float>(edges);
        // The last vertex is the first again, exactly, so the outline closes.
        const DebugVertex next = i == edges ? DebugVertex{centre.x + radius, centre.y, DebugLineDepth, color}
                                            : DebugVertex{centre.x + radius * std::cos(angle),
                                                          centre.y - radius * std::sin(angle), DebugLineDepth, color};
        lines.addLine(previous, next);
        previous = next;
    }
}

void appendLines(DebugLineBuffer& buffer, const DebugLineList& lines)
{
    buffer.vertices.insert(buffer.vertices.end(), lines.vertices.begin(), lines.vertices.end());
    buffer.lineCount += lines.lineCount;
}

} // namespace DEVizedu2
