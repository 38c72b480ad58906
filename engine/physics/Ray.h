#pragma once
// Rays cast by game code against colliders on chosen layers and against the tile map, their hit record, and
// the two intersection primitives every ray test is built from.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace DEVizedu2 {

class CollisionManager;

struct LayerRef {
    std::string name;
    int id = 0;
};

struct Ray {
    // Appends the layer of that name to the filter; an unknown name appends nothing and prints a console line.
    void addLayer(const std::string& layerName, CollisionManager& manager);
    // Whether a layer id passes the filter.
    [[nodiscard]] bool admits(int layerId) const;

    std::vector<LayerRef> layers;
    std::uint64_t resolvedFor = 0; // the manager's layer set useLayers last resolved the filter for
    int excludeListedLayers = 0; // 0: only the listed layers; anything else: every layer but the listed ones
    Vec2 origin;                 // world position
    Vec2 direction;              // unit length
};

// Makes the ray's filter exactly the named layers of the manager, in that order. The look-up runs only when
// the filter does not already hold those names resolved for the manager's layers as they are now, so a ray
// kept from one cast to the next, as the player's probes keep theirs, is filtered without a look-up or an
// allocation.
void useLayers(Ray& ray, std::initializer_list<const char*> names, CollisionManager& manager);

struct RayResult {
    Vec2 point;           // the hit point; written only on a hit
    float distance = 0.0f; // the caller sets +infinity before a cast, which only ever lowers it
    int objectId = 0;     // the owner of the collider hit, or TileMapObjectId for a tile
    bool hit = false;     // the caller clears it; set on a hit
};

// Parallel threshold of the slab test: a direction component strictly inside ±0.001 never crosses that slab.
inline constexpr float RayParallelEpsilon = 0.001f;

// Slab test of the ray against the axis-aligned box of that centre and half extents: the entry distance
// (0 when the origin is inside), or -1 for a miss.
[[nodiscard]] float rayVsBox(const Vec2& origin, const Vec2& direction, const Vec2& centre, const Vec2& halfExtents);
// The same box test for a rectangle given by centre and full size.
[[nodiscard]] float rayVsRect(const Vec2& origin, const Vec2& direction, const Vec2& centre, const Vec2& size);
// The entry distance into the circle (0 when the origin is inside), or -1 for a miss.
[[nodiscard]] float rayVsCircle(const Vec2& origin, const Vec2& direction, const Vec2& centre, float radius);
// Distance to the segment a-b whose normal is n: -1 when the ray runs parallel to it or meets its line outside
// the segment's bounding box (borders included); a negative distance (the line behind the origin) is returned
// as it is, for the caller to reject.
[[nodiscard]] float rayVsSegment(const Vec2& origin, const Vec2& direction, const Vec2& a, const Vec2& b,
                                 const Vec2& n);

} // namespace DEVizedu2
