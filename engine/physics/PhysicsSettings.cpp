/*
 * Copies four physics constants from a settings reader into the struct; without a reader nothing
 * changes, and horizontal gravity and the penetration slop are not read at all.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/serialization/Serializer.h"

namespace DEVizedu2 {

void PhysicsSettings::read(Serializer& serializer)
{
    if (!serializer.reader) {
        return;
    }
    VirtualReader& reader = *serializer.reader;
    // The key names keep the settings file's spelling.
    reader.read("Gravity", gravity.y);
    reader.read("Buoyancy", buoyancy);
    reader.read("WaterTopBouyancyModifier", waterTopBuoyancyModifier);
    reader.read("BouyancyMaxPercentFromWaterSurfaceToRapidlyDecelerate", buoyancyMaxPercentFromWaterSurface);
}

} // namespace DEVizedu2
