/*
 * Fills the flocking settings by starting from the defaults and overwriting them with what the
 * JSON file holds, so callers get a complete set of values even when the file does not open.
 */
#include "engine/behavior/FlockingSettings.h"

#include "engine/serialization/JsonFile.h"
#include "engine/serialization/Serializer.h"

namespace DEVizedu2 {

void FlockingSettings::read(Serializer& serializer)
{
    // Without a reader there is nothing to take values from, so every field stays as it is.
    if (!serializer.reader) {
        return;
    }
    VirtualReader& reader = *serializer.reader;
    reader.read("Ghost_FollowDecel", followDecel);
    reader.read("Ghost_FollowRadius", followRadius);
    reader.read("Ghost_FollowForce", followForce);
    reader.read("Ghost_CohesionForce", cohesionForce);
    reader.read("Ghost_CohesionSpeed", cohesionSpeed);
    reader.read("Ghost_SeparationForce", separationForce);
    reader.read("Ghost_AlignmentForce", alignmentForce);
    reader.read("Ghost_MaxForce", maxForce);
    reader.read("Ghost_SmoothAmount", smoothAmount);
}

FlockingSettings FlockingSettings::load(const char* file)
{
    FlockingSettings settings;
    JsonFile in(file);
    if (in.opened()) {
        settings.read(in.serializer());
    }
    return settings;
}

} // namespace DEVizedu2
