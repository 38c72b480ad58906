#pragma once
// The {"x", "y"} form of a Vec2 as the physics and tile sections read and write it.

#include "engine/math/Vec2.h"
#include "engine/serialization/Serializer.h"

namespace DEVizedu2::Physics {

// Reads "x" and "y" of member key when it is present as an object; true when it was.
inline bool readVec2(VirtualReader& reader, const char* key, Vec2& out)
{
    if (!reader.hasKey(key) || !reader.enter(key, VirtualReader::KindObject)) {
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

} // namespace DEVizedu2::Physics
