#pragma once
// Coloured lines drawn over the frame: the frame's buffer the physics debug drawing fills, and the outline of
// one shape that is built before it goes into the buffer.

#include <cstdint>
#include <vector>

#include "engine/math/Vec2.h"

namespace DEVizedu2 {

// One end of a line, 16 bytes as the device takes it; colour as 0xAARRGGBB.
struct DebugVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::uint32_t color = 0;
};
static_assert(sizeof(DebugVertex) == 16);

// The depth debug outlines are drawn at: the far end of the depth range, over every sprite.
inline constexpr float DebugLineDepth = -10000.0f;

class DebugLineBuffer {
public:
    void addLine(const DebugVertex& from, const DebugVertex& to);
    void clear();

    std::vector<DebugVertex> vertices; // two a line
    int lineCount = 0;
};

class DebugLineList {
public:
    void addLine(const DebugVertex& from, const DebugVertex& to);

    std::vector<DebugVertex> vertices; // two a line
    int lineCount = 0;
};

// The closed outline through the four corners in order, at DebugLineDepth.
[[nodiscard]] DebugLineList buildBoxLines(std::uint32_t color, const Vec2 corners[4]);

} // namespace DEVizedu2
