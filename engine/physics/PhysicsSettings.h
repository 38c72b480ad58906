#pragma once
// The world's physics constants, read from the game settings file and handed to the collision pass and the
// tile step.

#include "engine/math/Vec2.h"

namespace DEVizedu2 {

class Serializer;

struct PhysicsSettings {
    // Default of waterTopBuoyancyModifier for a settings file that does not give it: half the deep-water lift.
    static constexpr float DefaultWaterTopBuoyancyModifier = 0.5f;

    Vec2 gravity{0.0f, -1860.0f};   // world gravity, units/s² (y up)
    float buoyancy = 1860.0f;       // upward acceleration of a body in deep water
    float waterTopBuoyancyModifier = DefaultWaterTopBuoyancyModifier; // factor on the buoyancy at the surface
    float penetrationSlop = 0.02f;  // penetration that position correction leaves in place
    float buoyancyMaxPercentFromWaterSurface = 0.02f; // top fraction of a surface tile where bodies are slowed

    // "Gravity" (y only), "Buoyancy", "WaterTopBouyancyModifier" and
    // "BouyancyMaxPercentFromWaterSurfaceToRapidlyDecelerate"; a missing key leaves its field unchanged.
    void read(Serializer& serializer);
};

} // namespace DEVizedu2
