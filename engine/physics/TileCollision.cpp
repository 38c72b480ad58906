/*
 * Tests colliders that have a body against the grid cells their bounds cover and folds the hits of
 * each collider into at most one contact. The manager picks the colliders by layer; each one first
 * gets its gravity from the water layer, then a handler chosen by shape and collision id tests
 * each covered terrain cell. World y grows upward while rows count downward from the map's origin,
 * so every conversion between the two negates y. The tile queries at the end use the same
 * conversion, and the water step relies on them.
 */
#include "engine/physics/TileCollision.h"

#include <cmath>

#include "engine/core/Core.h"
#include "engine/math/FloorToInt.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/ColliderComponent.h"
#include "engine/physics/CollisionManager.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Shapes.h"
#include "engine/tiles/LevelSystem.h"
#include "engine/tiles/TileMap.h"

namespace DEVizedu2 {

namespace {

// The face normal of the lower-left slope, the one the other three are mirrored from.
const Vec2 SlopeNormal{std::cos(3.14159265358979f / 4.0f), std::sin(3.14159265358979f / 4.0f)};

bool inside(const Vec2& p, const Vec2& cellMin, const Vec2& cellMax)
{
    return p.x >= cellMin.x && p.x <= cellMax.x && p.y >= cellMin.y && p.y <= cellMax.y;
}

// Takes the axis of smaller overlap, y on a tie, and reports a hit without rejecting anything,
// because the caller walks only the cells the box's bounds span.
bool boxWithSolidCell(Vec2& normal, float& penetration, const Vec2& boxMin, const Vec2& boxMax, const Vec2& cellMin,
                      const Vec2& cellMax)
{
    const float overlapX = chooseOverlap(cellMax.x - boxMin.x, boxMax.x - cellMin.x);
    const float overlapY = chooseOverlap(cellMax.y - boxMin.y, boxMax.y - cellMin.y);
    if ((overlapX < overlapY && overlapX >= 0.0f) || overlapY < 0.0f) {
        normal = {1.0f, 0.0f};
        penetration = overlapX;
    } else {
        normal = {0.0f, 1.0f};
        penetration = overlapY;
    }
    // Turns the axis so that it points from the box towards the cell, the direction every tile
    // handler has to report.
    const Vec2 towardCell = (cellMin + cellMax) / 2.0f - (boxMin + boxMax) / 2.0f;
    if (normal.dot(towardCell) < 0.0f) {
        normal = -normal;
    }
    return true;
}

bool circleWithSolidCell(Vec2& normal, float& penetration, const Vec2& centre, const Vec2& radius,
                         const Vec2& cellMin, const Vec2& cellMax)
{
    const Vec2 cellCentre = (cellMin + cellMax) / 2.0f;
    Vec2 axis;
    float depth = 0.0f;
    // The cell goes in as a box given by centre and half extents. Both components of radius hold
    // the same value, so x alone is enough.
    if (!boxCircleAxes(cellCentre, (cellMax - cellMin) / 2.0f, centre, radius.x, axis, depth)) {
        return false;
    }
    if (axis.dot(cellCentre - centre) < 0.0f) {
        axis = -axis;
    }
    normal = axis;
    penetration = depth;
    return true;
}

// The lower-left slope (id 4) against a box.
bool boxWithSlope(Vec2& normal, float& penetration, const Vec2& boxMin, const Vec2& boxMax, const Vec2& cellMin,
                  const Vec2& cellMax)
{
    const Vec2 topLeft{cellMin.x, cellMax.y};
    // The face runs from the cell's top left to its bottom right corner. The box's lower-left
    // corner reaches deepest against the normal, so if that corner is in front of the face, the
    // whole box is. In a cell from (0, 0) to (1, 1), a corner at (0.4, 0.4) gives s = -0.141: a
    // hit 0.141 deep.
    const float s = SlopeNormal.dot(boxMin - topLeft);
    if (s >= 0.0f) {
        return false;
    }
    const float t = SlopeNormal.dot(boxMax - topLeft);
    // With t < 0 the box lies wholly behind the face, and with its lower-left corner outside the
    // cell the depth s says nothing about this cell. Both cases fall back to the full square,
    // which can still report a miss.
    if (t < 0.0f || !inside(boxMin, cellMin, cellMax)) {
        return collideBoxWithSlopeCell(normal, penetration, boxMin, boxMax, cellMin, cellMax);
    }
    normal = -SlopeNormal;
    penetration = std::fabs(s);
    return true;
}

// The lower-left slope (id 4) against a circle.
bool circleWithSlope(Vec2& normal, float& penetration, const Vec2& centre, const Vec2& radius, const Vec2& cellMin,
                     const Vec2& cellMax)
{
    const float r = radius.x;
    // The cell's centre lies on the face, so this is the signed distance of the circle's centre
    // from the face, positive on the open side. A distance of 0.3 with radius 0.5 gives a
    // penetration of 0.2.
    const float dist = (centre - (cellMin + cellMax) / 2.0f).dot(SlopeNormal);
    if (dist - r >= 0.0f) {
        return false;
    }
    // A centre behind the face is pushed out through a side of the cell, as from a solid tile.
    if (dist - r < -2.0f * r || dist < 0.0f) {
        return circleWithSolidCell(normal, penetration, centre, radius, cellMin, cellMax);
    }
    // The point of the circle deepest behind the face has to lie in this cell; otherwise the
    // circle only meets the extension of the face beyond it.
    if (!inside(centre - SlopeNormal * r, cellMin, cellMax)) {
        return false;
    }
    normal = -SlopeNormal;
    penetration = std::fabs(dist - r);
    return true;
}

// The other three slopes are the lower-left one with the geometry mirrored inside the cell and the normal
// mirrored back.
template <bool MirrorX, bool MirrorY>
bool boxWithMirroredSlope(Vec2& normal, float& penetration, const Vec2& boxMin, const Vec2& boxMax,
                          const Vec2& cellMin, const Vec2& cellMax)
{
    Vec2 mirroredMin = boxMin;
    Vec2 mirroredMax = boxMax;
    // Mirroring swaps the edges, so the new minimum comes from the old maximum: in a cell from 2
    // to 3, a box from 2.1 to 2.4 becomes 2.6 to 2.9. The cell maps onto itself, and the
    // penetration needs no mirroring back.
    if constexpr (MirrorX) {
        mirroredMin.x = cellMin.x + cellMax.x - boxMax.x;
        mirroredMax.x = cellMin.x + cellMax.x - boxMin.x;
    }
    if constexpr (MirrorY) {
        mirroredMin.y = cellMin.y + cellMax.y - boxMax.y;
        mirroredMax.y = cellMin.y + cellMax.y - boxMin.y;
    }
    if (!boxWithSlope(normal, penetration, mirroredMin, mirroredMax, cellMin, cellMax)) {
        return false;
    }
    if constexpr (MirrorX) {
        normal.x = -normal.x;
    }
    if constexpr (MirrorY) {
        normal.y = -normal.y;
    }
    return true;
}

template <bool MirrorX, bool MirrorY>
bool circleWithMirroredSlope(Vec2& normal, float& penetration, const Vec2& centre, const Vec2& radius,
                             const Vec2& cellMin, const Vec2& cellMax)
{
    Vec2 mirrored = centre;
    if constexpr (MirrorX) {
        mirrored.x = cellMin.x + cellMax.x - centre.x;
    }
    if constexpr (MirrorY) {
        mirrored.y = cellMin.y + cellMax.y - centre.y;
    }
    if (!circleWithSlope(normal, penetration, mirrored, radius, cellMin, cellMax)) {
        return false;
    }
    if constexpr (MirrorX) {
        normal.x = -normal.x;
    }
    if constexpr (MirrorY) {
        normal.y = -normal.y;
    }
    return true;
}

// Truncation toward zero that keeps far-off points far off instead of overflowing.
int truncToInt(float value)
{
    constexpr float limit = 2147483520.0f; // the largest float below 2^31
    // Written as a negated comparison so that NaN lands here too and becomes 0. Casting a float
    // outside the range of int is undefined, so both ends are cut off before the cast.
    if (!(value > -limit)) {
        return value != value ? 0 : -2147483647;
    }
    if (value > limit) {
        return 2147483647;
    }
    return static_cast<int>(value);
}

int clampInt(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

// Which row rule a hit falls under: a ceiling hit in the top row or a floor hit in the bottom row stands for
// the whole row.
bool isCeilingHit(const Vec2& normal)
{
    // Normals point into the tile, so a tile overhead gives +1 in y and a tile underfoot gives -1.
    return normal.y > 0.999f && normal.y < 1.001f;
}

bool isFloorHit(const Vec2& normal)
{
    return normal.y > -1.001f && normal.y < -0.999f;
}

// Gravity from the water layer at the collider's centre.
void waterStep(KinematicsComponent& body, const Vec2& centre, const TileMap& map, const PhysicsSettings& settings)
{
    // The gravity is overwritten on each call, so a body that leaves the water, or the map (id
    // -1), gets the normal gravity back without any stored state.
    const int id = tileCollisionIdAt(&map, WaterLayer, centre);
    if (id == toInt(TileCollisionId::Water)) {
        body.gravity = {0.0f, settings.buoyancy};
    } else if (id == toInt(TileCollisionId::WaterSurface)) {
        // Rows below the map's top edge; the fraction is the depth inside the tile, 0 at its top.
        // With a tile height of 32, a centre 40 below the origin gives f = 1.25 and a depth of
        // 0.25.
        const float f = -(centre.y - map.origin.y) / static_cast<float>(map.tileHeight);
        const float depthInRow = f - std::trunc(f);
        if (depthInRow < settings.buoyancyMaxPercentFromWaterSurface) {
            // Near the surface both velocity components shrink and no gravity acts, so the body
            // settles instead of bobbing. The factor applies once per step: ten steps in this band
            // leave about 35 % of the speed.
            body.velocity *= WaterSurfaceDamping;
            body.gravity = {0.0f, 0.0f};
        } else {
            body.gravity = {0.0f, settings.waterTopBuoyancyModifier * settings.buoyancy};
        }
    } else {
        body.gravity = settings.gravity;
    }
}

} // namespace

bool collideBoxWithSlopeCell(Vec2& normal, float& penetration, const Vec2& boxMin, const Vec2& boxMax,
                             const Vec2& cellMin, const Vec2& cellMax)
{
    const float dxR = boxMax.x - cellMin.x;
    const float dxL = cellMax.x - boxMin.x;
    const float dyT = boxMax.y - cellMin.y;
    const float dyB = cellMax.y - boxMin.y;
    // Only a real gap is a miss; edges that just touch count as a hit of depth 0.
    if (dxR < 0.0f || dxL < 0.0f || dyT < 0.0f || dyB < 0.0f) {
        return false;
    }
    const float mx = dxL < dxR ? dxL : dxR;
    const float my = dyB < dyT ? dyB : dyT;
    // The way out is the smallest of the four overlaps, vertical on a tie. For a cell from (0, 0)
    // to (1, 1) and a box from (0.2, 0.9) to (0.6, 1.7), dyB = 0.1 is smallest, which gives the
    // normal (0, -1). Comparing with == is exact here, as my and mx are copies of one of the
    // values.
    if (my <= mx) {
        penetration = my;
        normal = my == dyB ? Vec2{0.0f, -1.0f} : Vec2{0.0f, 1.0f};
    } else {
        penetration = mx;
        normal = mx == dxL ? Vec2{-1.0f, 0.0f} : Vec2{1.0f, 0.0f};
    }
    return true;
}

// The position in the table is the collision id, so a new id needs its entry at the same place in
// both tables, and the count raised with it. Destructible tiles collide exactly like their plain
// counterparts.
const std::array<TileHandler, TileCollisionIdCount> collideBoxWithTile{
    nullptr,                               // None
    &boxWithSolidCell,                     // Solid
    nullptr,                               // Water
    nullptr,                               // WaterSurface
    &boxWithSlope,                         // SlopeNE
    &boxWithMirroredSlope<true, false>,    // SlopeNW
    &boxWithMirroredSlope<false, true>,    // SlopeSE
    &boxWithMirroredSlope<true, true>,     // SlopeSW
    &boxWithSolidCell,                     // DestructibleSolid
    &boxWithSlope,                         // DestructibleSlopeNE
    &boxWithMirroredSlope<true, false>,    // DestructibleSlopeNW
    &boxWithMirroredSlope<false, true>,    // DestructibleSlopeSE
    &boxWithMirroredSlope<true, true>,     // DestructibleSlopeSW
};

const std::array<TileHandler, TileCollisionIdCount> collideCircleWithTile{
    nullptr,
    &circleWithSolidCell,
    nullptr,
    nullptr,
    &circleWithSlope,
    &circleWithMirroredSlope<true, false>,
    &circleWithMirroredSlope<false, true>,
    &circleWithMirroredSlope<true, true>,
    &circleWithSolidCell,
    &circleWithSlope,
    &circleWithMirroredSlope<true, false>,
    &circleWithMirroredSlope<false, true>,
    &circleWithMirroredSlope<true, true>,
};

void collideWithTileMap(Contact*& contact, ColliderComponent& collider, const TileMap& map,
                        const PhysicsSettings& settings)
{
    if (!collider.testable() || map.tileWidth == 0 || map.tileHeight == 0) {
        return;
    }
    const TransformComponent& transform = *collider.transform();
    const bool isBox = collider.shape->kind == Physics::ShapeKind::Box;
    const Vec2 centre = collider.shape->centre(transform);
    Vec2 geometryA;
    Vec2 geometryB;
    Vec2 min;
    Vec2 max;
    if (isBox) {
        const Vec2 half = static_cast<const Physics::Box&>(*collider.shape).halfExtents(transform);
        min = centre - half;
        max = centre + half;
        geometryA = min;
        geometryB = max;
    } else {
        const float r = static_cast<const Physics::Circle&>(*collider.shape).radius(transform);
        min = centre - Vec2{r, r};
        max = centre + Vec2{r, r};
        geometryA = centre;
        geometryB = {r, r};
    }

    // Has to come before the exits for colliders off the map, or a body outside the grid would
    // keep the gravity of the last water it was in.
    if (KinematicsComponent* body = collider.body(); body && body->hasGravity()) {
        waterStep(*body, centre, map, settings);
    }

    const auto tw = static_cast<float>(map.tileWidth);
    const auto th = static_cast<float>(map.tileHeight);
    const float left = (min.x - map.origin.x) / tw;
    const float right = (max.x - map.origin.x) / tw;
    const float top = -(max.y - map.origin.y) / th;
    const float bottom = -(min.y - map.origin.y) / th;
    const auto width = static_cast<float>(map.width);
    const auto height = static_cast<float>(map.height);
    // Rejects a collider wholly beyond one side. Without this, the clamping below would pull it
    // onto the border cells and report hits there.
    if ((left < 0.0f && right < 0.0f) || (left >= width && right >= width) || (top < 0.0f && bottom < 0.0f) ||
        (top >= height && bottom >= height)) {
        return;
    }
    const int lastColumn = static_cast<int>(map.width) - 1;
    const int lastRow = static_cast<int>(map.height) - 1;
    // With the origin at 0 and tiles 32 high, a collider from y = -70 to y = -40 has top 1.25 and
    // bottom 2.19, so rows 1 and 2 are tested.
    const int colMin = clampInt(floorToInt(left), 0, lastColumn);
    const int colMax = clampInt(floorToInt(right), 0, lastColumn);
    const int rowMin = clampInt(floorToInt(top), 0, lastRow);
    const int rowMax = clampInt(floorToInt(bottom), 0, lastRow);
    const auto& handlers = isBox ? collideBoxWithTile : collideCircleWithTile;

    Vec2 normalSum;
    float penetrationSum = 0.0f;
    int count = 0;
    for (int row = rowMin; row <= rowMax; ++row) {
        Vec2 rowNormal;
        float rowPenetration = 0.0f;
        int rowCount = 0;
        for (int column = colMin; column <= colMax; ++column) {
            const int id = map.collisionIdAt(TerrainLayer, column, row);
            if (id <= 0 || id >= TileCollisionIdCount || !handlers[static_cast<std::size_t>(id)]) {
                continue;
            }
            // The lower edge of a row is the upper edge of the next, hence row + 1: row 2 of
            // 32-high tiles spans y = -96 to -64 below an origin at 0.
            const Vec2 cellMin{map.origin.x + static_cast<float>(column) * tw,
                               map.origin.y - static_cast<float>(row + 1) * th};
            const Vec2 cellMax{map.origin.x + static_cast<float>(column + 1) * tw,
                               map.origin.y - static_cast<float>(row) * th};
            Vec2 normal;
            float penetration = 0.0f;
            if (!handlers[static_cast<std::size_t>(id)](normal, penetration, geometryA, geometryB, cellMin,
                                                        cellMax)) {
                continue;
            }
            // The floor rule needs at least two rows; within a single row, floor hits are averaged
            // like any others.
            const bool standsForRow =
                (row == rowMin && isCeilingHit(normal)) || (row != rowMin && row == rowMax && isFloorHit(normal));
            if (standsForRow) {
                // Replaces what the row has gathered so far and skips its remaining columns, so a
                // side hit on a neighbouring floor tile can't tilt the normal: (-1, 0) followed by
                // (0, -1) leaves just (0, -1).
                rowNormal = normal;
                rowPenetration = penetration;
                rowCount = 1;
                break;
            }
            rowNormal += normal;
            rowPenetration += penetration;
            ++rowCount;
        }
        normalSum += rowNormal;
        penetrationSum += rowPenetration;
        count += rowCount;
    }
    if (count == 0) {
        return;
    }
    // From here on the caller holds the contact; on every earlier return its pointer is untouched,
    // so it has to start out null to tell a miss from a hit.
    contact = new Contact;
    contact->state = ContactState::Started;
    contact->logicOnly = 0;
    // A plain average, not normalised again: a floor hit (0, -1) and a wall hit (1, 0) give (0.5,
    // -0.5).
    contact->normal = normalSum / static_cast<float>(count);
    contact->penetration = penetrationSum / static_cast<float>(count);
    contact->objectIdA = collider.objectId();
    contact->objectIdB = static_cast<int>(TileMapObjectId);
    contact->colliderA = &collider;
    // With no collider on side B, the resolution finds no body there and moves A alone.
    contact->colliderB = nullptr;
}

void CollisionManager::collideWithTiles(const PhysicsSettings& settings)
{
    const TileMap* map = currentTileMap();
    if (!map || map->layers.empty()) {
        return;
    }
    // The tile map takes its layer rules from the layer of this name. Without that layer, or for a
    // bucket not paired with it, the water step is skipped along with the cell tests.
    const CollisionLayer* world = findLayer("World");
    if (!world) {
        return;
    }
    for (LayerBucket& bucket : buckets) {
        const int layer = bucketLayer(bucket);
        if (layer < 0 || !layersPair(layer, world->id)) {
            continue;
        }
        const CollisionResponse response = layerSolid(layer) && world->solid ? CollisionResponse::Solid
                                                                             : CollisionResponse::LogicOnly;
        for (ColliderComponent* collider : bucket.colliders) {
            if (collider->body()) {
                collideColliderWithTileMap(*collider, response, *map, settings);
            }
        }
    }
}

void CollisionManager::collideColliderWithTileMap(ColliderComponent& collider, CollisionResponse response,
                                                  const TileMap& map, const PhysicsSettings& settings)
{
    // A tile contact is never carried over: every step that touches the map makes a new one.
    Contact* contact = nullptr;
    collideWithTileMap(contact, collider, map, settings);
    if (!contact) {
        return;
    }
    // The overlap is still recorded, but marked as one that must not push the collider.
    if (response == CollisionResponse::LogicOnly) {
        contact->logicOnly = 1;
    }
    collider.linkContact(contact);
    appendContact(contact);
}

const TileMap* currentTileMap()
{
    const LevelSystem* level = Core::system<LevelSystem>();
    // The level keeps ownership of the map; callers only borrow the pointer.
    return level ? level->tileMap.get() : nullptr;
}

Vec2 worldToTileCell(const TileMap* map, const Vec2& worldPoint)
{
    // A map whose cells have no size has no cell for any point either.
    if (!map || map->layers.empty() || map->tileWidth == 0 || map->tileHeight == 0) {
        return {-1.0f, -1.0f};
    }
    // The whole part is the cell and the fraction the place inside it: with the origin at 0 and 32
    // × 32 tiles, the point (48, -80) gives (1.5, 2.5). Points off the map are not clamped.
    return {(worldPoint.x - map->origin.x) / static_cast<float>(map->tileWidth),
            -(worldPoint.y - map->origin.y) / static_cast<float>(map->tileHeight)};
}

Vec2 worldToTileCell(const Vec2& worldPoint)
{
    return worldToTileCell(currentTileMap(), worldPoint);
}

int tileCollisionIdAt(const TileMap* map, int layerIndex, const Vec2& worldPoint)
{
    if (!map || map->layers.empty()) {
        return -1;
    }
    // A layer the map does not have holds nothing, like the missing water layer of a one-layer map.
    if (layerIndex < 0 || static_cast<std::size_t>(layerIndex) >= map->layers.size()) {
        // Decided before the point is looked at, so a missing layer gives 0 even for a point
        // outside the grid.
        return 0;
    }
    if (map->tileWidth == 0 || map->tileHeight == 0) {
        return -1;
    }
    const Vec2 cell = worldToTileCell(map, worldPoint);
    const int column = truncToInt(cell.x);
    const int row = truncToInt(cell.y);
    // Column and row are checked here, before they are used to look up the cell.
    if (column < 0 || row < 0 || column > static_cast<int>(map->width) - 1 || row > static_cast<int>(map->height) - 1) {
        return -1;
    }
    return map->collisionIdAt(static_cast<unsigned>(layerIndex), column, row);
}

int tileCollisionIdAt(int layerIndex, const Vec2& worldPoint)
{
    return tileCollisionIdAt(currentTileMap(), layerIndex, worldPoint);
}

} // namespace DEVizedu2
