/*
 * Answers questions about owners and the current tile map, with null, zero or false when something
 * on the way is missing. The owner queries chain: ownerVelocity finds the object, kinematicsOf its
 * body and velocityOf the velocity, and a null passes through to a zero result. restsOnGround
 * combines the tile ids of the terrain and water layers with the bounds of the cell under the
 * point, which cellAt works out.
 */
#include "engine/graphics/particles/ParticleWorld.h"

#include <cmath>

#include "engine/graphics/GraphicsComponent.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/physics/TileCollision.h"
#include "engine/tiles/TileMap.h"

namespace DEVizedu2::ParticleWorld {
namespace {

// A petal on a water-surface tile rests once it is this far below the tile's top.
constexpr float SurfaceRestDepth = 13.0f;
// The petal's size in the slope test.
constexpr float PetalRadius = 1.0f;

bool isSlope(int collisionId)
{
    // Both tests rely on the slope ids lying in unbroken runs, so an id inserted between the ends
    // of a run counts as a slope.
    return (collisionId >= toInt(TileCollisionId::SlopeNE) && collisionId <= toInt(TileCollisionId::SlopeSW)) ||
           (collisionId >= toInt(TileCollisionId::DestructibleSlopeNE) &&
            collisionId <= toInt(TileCollisionId::DestructibleSlopeSW));
}

struct Cell {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// The grid cell under the point; false outside the grid.
bool cellAt(const TileMap& map, const Vec2& point, Cell& cell)
{
    if (map.tileWidth == 0 || map.tileHeight == 0) {
        return false;
    }
    const auto tileWidth = static_cast<float>(map.tileWidth);
    const auto tileHeight = static_cast<float>(map.tileHeight);
    // Columns count right and rows count down from the map's origin while y grows upward, hence
    // the minus. With origin (0, 0) and tiles of 64, the point (100, -70) gives column 1.56 and
    // row 1.09, so the cell spans x 64 to 128 and y -64 down to -128.
    const float column = (point.x - map.origin.x) / tileWidth;
    const float row = -(point.y - map.origin.y) / tileHeight;
    if (column < 0.0f || column >= static_cast<float>(map.width) || row < 0.0f ||
        row >= static_cast<float>(map.height)) {
        return false;
    }
    cell.left = map.origin.x + std::floor(column) * tileWidth;
    cell.right = cell.left + tileWidth;
    cell.top = map.origin.y - std::floor(row) * tileHeight;
    cell.bottom = cell.top - tileHeight;
    return true;
}

} // namespace

KinematicsComponent* kinematicsOf(GameObject* object)
{
    return object ? object->getComponent<KinematicsComponent>() : nullptr;
}

Vec2 velocityOf(const KinematicsComponent* body)
{
    return body ? body->velocity : Vec2{};
}

Vec2 ownerVelocity(unsigned ownerId)
{
    // Id 0 stands for no owner and is never looked up.
    if (ownerId == 0 || !ObjectFactory::instance) {
        return {};
    }
    return velocityOf(kinematicsOf(ObjectFactory::instance->getObject(ownerId)));
}

bool ownerFlippedX(const KinematicsComponent* body)
{
    if (!body || !body->owner) {
        return false;
    }
    const auto* sprite = body->owner->getComponent<GraphicsComponent>();
    return sprite && sprite->flipX;
}

float currentTileWidth()
{
    const TileMap* map = currentTileMap();
    return map ? static_cast<float>(map->tileWidth) : 0.0f;
}

bool inWater(const Vec2& point)
{
    const int water = tileCollisionIdAt(WaterLayer, point);
    return water == toInt(TileCollisionId::Water) || water == toInt(TileCollisionId::WaterSurface);
}

bool restsOnGround(const Vec2& point)
{
    const TileMap* map = currentTileMap();
    if (!map) {
        return false;
    }
    const int terrain = tileCollisionIdAt(TerrainLayer, point);
    const int water = tileCollisionIdAt(WaterLayer, point);
    if (terrain == 0 && water == 0) {
        return false;
    }
    Cell cell;
    const bool inGrid = cellAt(*map, point, cell);
    if (water == toInt(TileCollisionId::Water)) {
        return true;
    }
    // Shallower than the rest depth, the petal is not yet down, but the terrain tests below still
    // apply. With the tile's top at y 0 it rests at -13, not at -12.
    if (water == toInt(TileCollisionId::WaterSurface) && inGrid && cell.top - point.y >= SurfaceRestDepth) {
        return true;
    }
    if (terrain == toInt(TileCollisionId::Solid) || terrain == toInt(TileCollisionId::DestructibleSolid)) {
        return true;
    }
    if (isSlope(terrain) && inGrid) {
        // The collision id indexes the handler table, and an empty entry means no contact. Only
        // the yes or no is used; the normal and penetration are dropped.
        const TileHandler handler = collideCircleWithTile[static_cast<std::size_t>(terrain)];
        Vec2 normal;
        float penetration = 0.0f;
        return handler && handler(normal, penetration, point, {PetalRadius, PetalRadius}, {cell.left, cell.bottom},
                                  {cell.right, cell.top});
    }
    return false;
}

} // namespace DEVizedu2::ParticleWorld
