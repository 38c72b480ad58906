#pragma once
// Rays against the terrain layer of a tile map: a march over the cells along the ray that stops at the first
// cell that reports a hit.

#include <array>

#include "engine/math/Vec2.h"

namespace DEVizedu2 {

class TileMap;
struct Ray;
struct RayResult;

// A ray test of one tile shape: (ray, cell centre, cell size) → distance, or a negative value for a miss.
using TileRayHandler = float (*)(const Ray& ray, const Vec2& cellCentre, const Vec2& cellSize);

// Indexed by collision id; id 0 has no entry.
extern const std::array<TileRayHandler, 13> rayTileHandlers;

float rayVsTileBox(const Ray& ray, const Vec2& cellCentre, const Vec2& cellSize);
float rayNeverHits(const Ray& ray, const Vec2& cellCentre, const Vec2& cellSize);
// A slope face with normal n through two corners of the cell: the face when the origin is on its open side,
// else the whole cell.
float rayVsTileSlope(const Ray& ray, const Vec2& cellCentre, const Vec2& cellSize, const Vec2& n, const Vec2& faceA,
                     const Vec2& faceB);

// Walks layer 0 of the map from the ray's origin to the map's edge.
void castRayThroughTiles(const Ray& ray, RayResult& result, const TileMap& map);
// Tests one cell; true when the cell reports a hit (which ends the walk), and the result lowered when nearer.
bool rayVsTileCell(const Ray& ray, RayResult& result, const TileMap& map, int column, int row);
// The handler of the collision id applied to the cell's rectangle.
[[nodiscard]] float rayVsTileShape(const Ray& ray, int collisionId, const Vec2& cellMin, const Vec2& cellMax);

} // namespace DEVizedu2
