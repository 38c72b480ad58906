/*
 * Stores each line as two consecutive vertices, so vertices.size() stays at twice lineCount, and
 * turns four corners into a closed outline.
 */
#include "engine/graphics/DebugLines.h"

namespace DEVizedu2 {

void DebugLineBuffer::addLine(const DebugVertex& from, const DebugVertex& to)
{
    vertices.push_back(from);
    vertices.push_back(to);
    ++lineCount;
}

void DebugLineBuffer::clear()
{
    vertices.clear();
    lineCount = 0;
}

void DebugLineList::addLine(const DebugVertex& from, const DebugVertex& to)
{
    vertices.push_back(from);
    vertices.push_back(to);
    ++lineCount;
}

DebugLineList buildBoxLines(std::uint32_t color, const Vec2 corners[4])
{
    constexpr int CornerCount = 4;
    DebugLineList lines;
    for (int i = 0; i < CornerCount; ++i) {
        const Vec2& from = corners[i];
        // The modulo joins the last corner to the first: i = 3 gives (3 + 1) % 4 = 0.
        const Vec2& to = corners[(i + 1) % CornerCount];
        lines.addLine({from.x, from.y, DebugLineDepth, color}, {to.x, to.y, DebugLineDepth, color});
    }
    return lines;
}

} // namespace DEVizedu2
