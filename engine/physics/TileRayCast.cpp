/*
 * Finds the first terrain tile a ray hits by walking the tile grid one cell at a time.
 * castRayThroughTiles turns the ray into grid coordinates and steps across cell borders; for each
 * cell rayVsTileCell looks up the collision id and builds the world rectangle, and rayVsTileShape
 * picks the handler for that id from rayTileHandlers. The caller's RayResult is only ever lowered,
 * so its distance must be set before the call.
 */
#include "engine/physics/TileRayCast.h"

#include <cmath>
#include <limits>

#include "engine/objects/ObjectFactory.h"
#include "engine/physics/Ray.h"
#include "engine/physics/TileCollision.h"
#include "engine/tiles/TileMap.h"

namespace DEVizedu2 {

namespace {

constexpr float Pi = 3.14159265358979f;

// Angles run counterclockwise from +x with y up, so 45 gives about (0.707, 0.707), up and to the
// right.
Vec2 unitAt(float degrees)
{
    const float radians = degrees * Pi / 180.0f;
    return {std::cos(radians), std::sin(radians)};
}

// The four slope face normals, computed once.
const Vec2 Normal45 = unitAt(45.0f);
const Vec2 Normal135 = unitAt(135.0f);
const Vec2 NormalMinus45 = unitAt(-45.0f);
const Vec2 NormalMinus135 = unitAt(-135.0f);

struct Corners {
    Vec2 topLeft;
    Vec2 topRight;
    Vec2 bottomLeft;
    Vec2 bottomRight;
};

Corners cornersOf(const Vec2& centre, const Vec2& size)
{
    const Vec2 half = size / 2.0f;
    return {{centre.x - half.x, centre.y + half.y},
            {centre.x + half.x, centre.y + half.y},
            {centre.x - half.x, centre.y - half.y},
            {centre.x + half.x, centre.y - half.y}};
}

// Solid lower-left half: face from the top-left to the bottom-right corner, open side up-right.
float rayVsSlopeNE(const Ray& ray, const Vec2& centre, const Vec2& size)
{
    const Corners c = cornersOf(centre, size);
    return rayVsTileSlope(ray, centre, size, Normal45, c.topLeft, c.bottomRight);
}

// Solid lower-right half, open side up-left.
float rayVsSlopeNW(const Ray& ray, const Vec2& centre, const Vec2& size)
{
    const Corners c = cornersOf(centre, size);
    return rayVsTileSlope(ray, centre, size, Normal135, c.bottomLeft, c.topRight);
}

// The NW slope's diagonal with the normal reversed: solid upper-left half, open side down-right.
float rayVsSlopeSE(const Ray& ray, const Vec2& centre, const Vec2& size)
{
    const Corners c = cornersOf(centre, size);
    return rayVsTileSlope(ray, centre, size, NormalMinus45, c.bottomLeft, c.topRight);
}

// Solid upper-right half, open side down-left.
float rayVsSlopeSW(const Ray& ray, const Vec2& centre, const Vec2& size)
{
    const Corners c = cornersOf(centre, size);
    return rayVsTileSlope(ray, centre, size, NormalMinus135, c.topLeft, c.bottomRight);
}

} // namespace

float rayVsTileBox(const Ray& ray, const Vec2& cellCentre, const Vec2& cellSize)
{
    return rayVsRect(ray.origin, ray.direction, cellCentre, cellSize);
}

float rayNeverHits(const Ray&, const Vec2&, const Vec2&)
{
    return -1.0f;
}

float rayVsTileSlope(const Ray& ray, const Vec2& cellCentre, const Vec2& cellSize, const Vec2& n, const Vec2& faceA,
                     const Vec2& faceB)
{
    // The face is a diagonal through the cell centre, so the centre serves as a point on it. With
    // the 45 degree normal, an origin offset of (20, 10) gives about 21.2 and tests the face;
    // (-20, -10) gives -21.2 and tests the whole cell, as does exactly 0.
    const float side = (ray.origin - cellCentre).dot(n);
    if (side > 0.0f) {
        return rayVsSegment(ray.origin, ray.direction, faceA, faceB, n);
    }
    return rayVsRect(ray.origin, ray.direction, cellCentre, cellSize);
}

// The position is the collision id, so the order matters. Ids 9 to 12 repeat the slopes of 4 to 7,
// 8 is a full box like 1, and 2 and 3 let rays through.
const std::array<TileRayHandler, 13> rayTileHandlers{
    nullptr,       &rayVsTileBox, &rayNeverHits, &rayNeverHits, &rayVsSlopeNE, &rayVsSlopeNW, &rayVsSlopeSE,
    &rayVsSlopeSW, &rayVsTileBox, &rayVsSlopeNE, &rayVsSlopeNW, &rayVsSlopeSE, &rayVsSlopeSW,
};

float rayVsTileShape(const Ray& ray, int collisionId, const Vec2& cellMin, const Vec2& cellMax)
{
    // Keeps the null entry at id 0 from being called and ids past the table from being read.
    if (collisionId <= 0 || collisionId >= static_cast<int>(rayTileHandlers.size())) {
        return -1.0f;
    }
    return rayTileHandlers[static_cast<std::size_t>(collisionId)](ray, (cellMin + cellMax) / 2.0f, cellMax - cellMin);
}

bool rayVsTileCell(const Ray& ray, RayResult& result, const TileMap& map, int column, int row)
{
    const int id = map.collisionIdAt(static_cast<unsigned>(TerrainLayer), column, row);
    if (id == 0) {
        return false;
    }
    const auto tw = static_cast<float>(map.tileWidth);
    const auto th = static_cast<float>(map.tileHeight);
    // Rows count downwards from the map's origin: with 32 by 32 tiles and the origin at (0, 0),
    // column 2, row 1 spans (64, -64) to (96, -32).
    const Vec2 cellMin{map.origin.x + static_cast<float>(column) * tw, map.origin.y - static_cast<float>(row + 1) * th};
    const Vec2 cellMax{map.origin.x + static_cast<float>(column + 1) * tw, map.origin.y - static_cast<float>(row) * th};
    const float d = rayVsTileShape(ray, id, cellMin, cellMax);
    if (d < 0.0f) {
        return false;
    }
    // A tile farther than the result leaves it alone but still ends the walk, since later cells
    // lie farther along the ray.
    if (d < result.distance) {
        result.distance = d;
        result.objectId = static_cast<int>(TileMapObjectId);
    }
    return true;
}

void castRayThroughTiles(const Ray& ray, RayResult& result, const TileMap& map)
{
    if (map.layers.empty() || map.tileWidth == 0 || map.tileHeight == 0 || map.width == 0 || map.height == 0) {
        return;
    }
    // A local frame with y pointing down, so rows count up along it.
    const auto tw = static_cast<float>(map.tileWidth);
    const auto th = static_cast<float>(map.tileHeight);
    const float ox = ray.origin.x - map.origin.x;
    const float oy = -(ray.origin.y - map.origin.y);
    const float dx = ray.direction.x;
    const float dy = -ray.direction.y;
    const float c0 = ox / tw;
    const float r0 = oy / th;
    // The start must lie in the grid; the walk starts in the cell that holds it.
    if (!(c0 >= 0.0f && c0 < static_cast<float>(map.width) && r0 >= 0.0f && r0 < static_cast<float>(map.height))) {
        // A NaN coordinate also ends here, because its comparisons are false, so it never reaches
        // the integer casts.
        return;
    }
    // Every cell the ray crosses, in order along it, from the start cell to the map's edge.
    int column = static_cast<int>(c0);
    int row = static_cast<int>(r0);
    // Stands for a border that is never reached, on an axis the ray does not move along.
    constexpr float never = std::numeric_limits<float>::infinity();
    const int stepX = dx > 0.0f ? 1 : -1;
    const int stepY = dy > 0.0f ? 1 : -1;
    float nextX = never;
    float nextY = never;
    float deltaX = never;
    float deltaY = never;
    if (dx != 0.0f) {
        // The ray parameter of the next vertical border: with tw 32, ox 40 and dx 0.5, column 1
        // ends at 64, so nextX is 48 and each further border adds 64.
        const float boundary = static_cast<float>(dx > 0.0f ? column + 1 : column) * tw;
        nextX = (boundary - ox) / dx;
        deltaX = tw / std::fabs(dx);
    }
    if (dy != 0.0f) {
        const float boundary = static_cast<float>(dy > 0.0f ? row + 1 : row) * th;
        nextY = (boundary - oy) / dy;
        deltaY = th / std::fabs(dy);
    }
    const int lastColumn = static_cast<int>(map.width) - 1;
    const int lastRow = static_cast<int>(map.height) - 1;
    while (column >= 0 && column <= lastColumn && row >= 0 && row <= lastRow) {
        if (rayVsTileCell(ray, result, map, column, row)) {
            return;
        }
        if (nextX == never && nextY == never) {
            return; // a ray without a direction sees its start cell only
        }
        // On a tie, through an exact corner, the row steps first and the column next, so the cell
        // above or below is tested but not the one beside.
        if (nextX < nextY) {
            column += stepX;
            nextX += deltaX;
        } else {
            row += stepY;
            nextY += deltaY;
        }
    }
}

} // namespace DEVizedu2
