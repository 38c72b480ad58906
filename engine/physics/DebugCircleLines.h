#pragma once
// A circle's outline for the physics debug drawing.

#include <cstdint>

#include "engine/graphics/DebugLines.h"
#include "engine/math/Vec2.h"

namespace DEVizedu2 {

// A closed polygon of `edges` edges around the centre, from (cx + r, cy) around through the angles
// i × 2π / edges, each vertex at (cx + r cos a, cy − r sin a), at the debug-line depth.
void buildCircleLines(std::uint32_t color, DebugLineList& lines, const Vec2& centre, float radius, int edges);

// Appends a shape's outline to the frame's line buffer.
void appendLines(DebugLineBuffer& buffer, const DebugLineList& lines);

} // namespace DEVizedu2
