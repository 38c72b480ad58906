/*
 * Loads the debug drawing settings key by key from a serializer, and does nothing when it has no
 * reader. Plain values are read directly, while colours go through readArgb, which enters the
 * key's object and lets readChannel replace one byte at a time. The master switch is passed on to
 * the Core last, once its value has been read.
 */
#include "engine/physics/DebugDrawSettings.h"

#include "engine/core/Core.h"
#include "engine/serialization/Serializer.h"

namespace DEVizedu2 {

namespace {

void readChannel(VirtualReader& reader, const char* name, Argb& colour, int shift)
{
    // Without this test the 0 in value would be written over the channel's current byte.
    if (!reader.hasKey(name)) {
        return;
    }
    int value = 0;
    reader.read(name, value);
    const Argb mask = Argb{0xFFu} << shift;
    // Clears the channel's byte, then inserts the low byte of the value: R = 300 keeps 44 (0x2C),
    // so 0xFF0000FF becomes 0xFF2C00FF.
    colour = (colour & ~mask) | ((static_cast<Argb>(value) & 0xFFu) << shift);
}

} // namespace

void readArgb(Serializer& serializer, const char* key, Argb& colour)
{
    if (!serializer.reader) {
        return;
    }
    VirtualReader& reader = *serializer.reader;
    // Returns before leave when nothing was entered, so each leave matches one successful enter.
    if (!reader.hasKey(key) || !reader.enter(key, VirtualReader::KindObject)) {
        return;
    }
    readChannel(reader, "A", colour, 24);
    readChannel(reader, "R", colour, 16);
    readChannel(reader, "G", colour, 8);
    readChannel(reader, "B", colour, 0);
    reader.leave();
}

void DebugDrawSettings::read(Serializer& serializer)
{
    if (!serializer.reader) {
        return;
    }
    VirtualReader& reader = *serializer.reader;
    reader.read("DebugDrawEnabled", debugDrawEnabled);
    reader.read("DrawKinematics", drawKinematics);
    reader.read("DrawPosition", drawPosition);
    reader.read("DrawVelocity", drawVelocity);
    reader.read("DrawAcceleration", drawAcceleration);
    reader.read("DrawColliders", drawColliders);
    reader.read("DrawStaticColliders", drawStaticColliders);
    reader.read("DrawCollisionResults", drawCollisionResults);
    reader.read("DrawRays", drawRays);
    readArgb(serializer, "ColorPosition", colorPosition);
    readArgb(serializer, "ColorVelocity", colorVelocity);
    readArgb(serializer, "ColorAcceleration", colorAcceleration);
    readArgb(serializer, "ColorDynamicColliders", colorDynamicColliders);
    readArgb(serializer, "ColorStaticColliders", colorStaticColliders);
    readArgb(serializer, "ColorLogicColliders", colorLogicColliders);
    readArgb(serializer, "ColorLineNormal", colorLineNormal);
    readArgb(serializer, "ColorCollisionResultContacts", colorCollisionResultContacts);
    readArgb(serializer, "ColorCollisionResultA", colorCollisionResultA);
    readArgb(serializer, "ColorCollisionResultB", colorCollisionResultB);
    readArgb(serializer, "ColorRays", colorRays);
    reader.read("CircleNumEdges", circleNumEdges);
    reader.read("PointRadius", pointRadius);
    reader.read("LineNormLength", lineNormLength);
    // Settings can be read with no Core present; the switch then stays in debugDrawEnabled alone.
    if (Core::instance) {
        Core::instance->debugDraw = debugDrawEnabled;
    }
}

} // namespace DEVizedu2
