#pragma once
// Collision of colliders with the level's tile map, the water step that gives bodies their gravity from the
// water layer, and the two tile queries of game code.

#include <array>

#include "engine/math/Vec2.h"

namespace DEVizedu2 {

class ColliderComponent;
class TileMap;
struct Contact;
struct PhysicsSettings;

// Tile collision ids, the values of a tile set's "TileCollisionIDs".
enum class TileCollisionId : int {
    None = 0,
    Solid = 1,
    Water = 2,
    WaterSurface = 3,
    SlopeNE = 4, // solid lower-left half, face normal (cos 45°, sin 45°)
    SlopeNW = 5, // solid lower-right half
    SlopeSE = 6, // solid upper-left half
    SlopeSW = 7, // solid upper-right half
    DestructibleSolid = 8,
    DestructibleSlopeNE = 9,
    DestructibleSlopeNW = 10,
    DestructibleSlopeSE = 11,
    DestructibleSlopeSW = 12,
};
inline constexpr int TileCollisionIdCount = 13;

[[nodiscard]] constexpr int toInt(TileCollisionId id)
{
    return static_cast<int>(id);
}

// The terrain and water layers of a map.
inline constexpr int TerrainLayer = 0;
inline constexpr int WaterLayer = 1;

// Velocity factor, per step, of a body near the top of a water-surface tile.
inline constexpr float WaterSurfaceDamping = 0.9f;

// A tile test: (out normal, out penetration, the collider's geometry, cell min corner, cell max corner) → hit.
// The geometry is (min corner, max corner) of a box or (centre, (radius, radius)) of a circle. The normal
// points from the collider into the tile.
using TileHandler = bool (*)(Vec2& normal, float& penetration, const Vec2& geometryA, const Vec2& geometryB,
                             const Vec2& cellMin, const Vec2& cellMax);

// Indexed by collision id; the entries of ids 0, 2 and 3 are null (no contact).
extern const std::array<TileHandler, TileCollisionIdCount> collideBoxWithTile;
extern const std::array<TileHandler, TileCollisionIdCount> collideCircleWithTile;

// A box taken against a slope cell as a full square, by the smaller overlap on each axis.
bool collideBoxWithSlopeCell(Vec2& normal, float& penetration, const Vec2& boxMin, const Vec2& boxMax,
                             const Vec2& cellMin, const Vec2& cellMax);

// The water step and the cell tests of one collider whose owner has a body. All its hits are folded into one
// new contact with the tile map (contact is set), or none.
void collideWithTileMap(Contact*& contact, ColliderComponent& collider, const TileMap& map,
                        const PhysicsSettings& settings);

// The collision id under a world point in layer 0 (terrain) or 1 (water) of the current map: -1 with no map,
// no layers, or a point outside the grid; 0 for an empty cell, and for layer 1 of a one-layer map.
[[nodiscard]] int tileCollisionIdAt(int layerIndex, const Vec2& worldPoint);
[[nodiscard]] int tileCollisionIdAt(const TileMap* map, int layerIndex, const Vec2& worldPoint);
// Fractional cell coordinates of a world point in the current map; (-1, -1) with no map or no layers.
[[nodiscard]] Vec2 worldToTileCell(const Vec2& worldPoint);
[[nodiscard]] Vec2 worldToTileCell(const TileMap* map, const Vec2& worldPoint);

// The current level's map, or null.
[[nodiscard]] const TileMap* currentTileMap();

} // namespace DEVizedu2
