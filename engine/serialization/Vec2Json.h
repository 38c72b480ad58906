#pragma once
// The {"x": ..., "y": ...} form of a Vec2, as every data file writes a point, a size or a scale.

#include "engine/math/Vec2.h"
#include "engine/serialization/VirtualReader.h"
#include "engine/serialization/VirtualWriter.h"

namespace DEVizedu2 {

// When the current object has key as an object, reads its "x" and "y" (each optional) into out and returns
// true; otherwise out is unchanged and the result is false. The reader is back where it was either way.
inline bool readVec2(VirtualReader& reader, const char* key, Vec2& out)
{
    if (!reader.enter(key, VirtualReader::KindObject)) {
        return false;
    }
    reader.read("x", out.x);
    reader.read("y", out.y);
    reader.leave();
    return true;
}

inline void writeVec2(VirtualWriter& writer, const char* key, const Vec2& value)
{
    writer.begin(false);
    writer.write("x", static_cast<double>(value.x));
    writer.write("y", static_cast<double>(value.y));
    writer.end(key);
}

} // namespace DEVizedu2
