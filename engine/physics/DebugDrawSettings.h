#pragma once
// What the physics debug drawing draws and in which colours, from "Resources/Config/DebugDraw.cfg" and the
// "ddraw" console command.

#include <cstdint>

namespace DEVizedu2 {

class Serializer;

// A colour as 0xAARRGGBB.
using Argb = std::uint32_t;

[[nodiscard]] constexpr Argb argb(unsigned a, unsigned r, unsigned g, unsigned b)
{
    return (Argb{a & 0xFFu} << 24) | (Argb{r & 0xFFu} << 16) | (Argb{g & 0xFFu} << 8) | Argb{b & 0xFFu};
}

// Reads the colour object {"A", "R", "G", "B"} of that key, each an integer taken as one byte; a missing key
// leaves the colour as it was, and so does a missing channel for its byte.
void readArgb(Serializer& serializer, const char* key, Argb& colour);

struct DebugDrawSettings {
    bool debugDrawEnabled = false;     // master switch; the Core restores it for each frame's last sub-step
    bool drawKinematics = true;        // body drawing; the next three need it
    bool drawPosition = false;         // a circle at each body's position
    bool drawVelocity = true;          // each body's velocity line
    bool drawAcceleration = true;      // each body's force line
    bool drawColliders = true;         // collider outlines
    bool drawStaticColliders = false;  // kept; static colliders are drawn whenever outlines are
    bool drawCollisionResults = true;  // contact drawing
    bool drawRays = false;             // ray drawing
    Argb colorPosition = argb(255, 0, 0, 255);
    Argb colorVelocity = argb(255, 255, 50, 0);
    Argb colorAcceleration = argb(255, 255, 255, 0);
    Argb colorDynamicColliders = argb(255, 255, 0, 0);    // colliders whose owner has a body
    Argb colorStaticColliders = argb(255, 255, 255, 255); // colliders whose owner has none
    Argb colorLogicColliders = argb(255, 0, 255, 255);    // kept; no drawing uses it
    Argb colorLineNormal = argb(255, 255, 0, 0);          // kept; no drawing uses it
    Argb colorCollisionResultContacts = argb(255, 0, 255, 0);
    Argb colorCollisionResultA = argb(255, 150, 255, 0);
    Argb colorCollisionResultB = argb(255, 255, 150, 255);
    Argb colorRays = argb(255, 0, 255, 255);
    int circleNumEdges = 12;
    float pointRadius = 4.0f;
    float lineNormLength = 32.0f; // kept; no drawing uses it

    // Reads every key present, then gives the master switch to Core::debugDraw.
    void read(Serializer& serializer);
};

} // namespace DEVizedu2
