/*
 * Answers the player states' questions about their surroundings with ray casts and a tile lookup.
 * Wall and ground probes each cast two rays through one helper, hand back both distances and
 * compare the nearer one with a limit. The water tests share a single tile lookup and work on the
 * live player, whereas the ray probes take the player they are given. If the physics system or a
 * transform is missing, they fall back to default values instead of failing.
 */
#include "game/player/hero/ZarkinProbes.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "engine/core/Core.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Ray.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/TileCollision.h"
#include "game/player/hero/PlayerParts.h"

namespace ZarkinVask {

namespace {

using DEVizedu2::Vec2;

constexpr float ArchetypeScale = 200.0f;  // the player's width the probe offsets below are measured at
constexpr float WallRayHeight = 40.0f;    // the wall rays start this far below and above the position
constexpr float WallReach = 30.0f;
constexpr float FootSpread = 22.0f;       // each foot's distance from the position's x
constexpr float FootDepth = 0.25f;        // of the height, below the position
constexpr float DegreesToRadians = 0.017453293f;
constexpr float Downwards = 4.712389f;    // radians
constexpr float WaterProbeDepth = 20.0f;  // below the collider centre

constexpr float Unbounded = std::numeric_limits<float>::infinity();

// The distance to the nearest hit on those layers, or +infinity. The ray is the probe's own, kept between
// casts with its layers looked up.
float castRay(DEVizedu2::Ray& ray, const Vec2& origin, float angle, std::initializer_list<const char*> layers)
{
    DEVizedu2::PhysicsSystem* physics = DEVizedu2::Core::system<DEVizedu2::PhysicsSystem>();
    if (!physics) {
        // Without physics nothing is hit, so there are no walls and no ground either.
        return Unbounded;
    }
    DEVizedu2::useLayers(ray, layers, physics->getCollisionManager());
    ray.origin = origin;
    ray.direction = {std::cos(angle), std::sin(angle)};
    DEVizedu2::RayResult result;
    // Set before the cast, so that a ray which hits nothing reports an infinite distance and fails
    // the callers' range tests.
    result.distance = Unbounded;
    physics->castRay(ray, result);
    return result.distance;
}

Vec2 positionOf(const Zarkin* player)
{
    const DEVizedu2::TransformComponent* transform = transformOf(player);
    return transform ? transform->position : Vec2{};
}

Vec2 scaleOf(const Zarkin* player)
{
    const DEVizedu2::TransformComponent* transform = transformOf(player);
    return transform ? transform->scale : Vec2{1.0f, 1.0f};
}

int waterTileUnderPlayer()
{
    const Zarkin* player = Zarkin::instance;
    if (!player) {
        return -1;
    }
    const DEVizedu2::TransformComponent* transform = transformOf(player);
    if (!transform) {
        return -1;
    }
    // The position stands in when the player has no collider shape; otherwise the collider centre
    // replaces it, which need not coincide with the position.
    Vec2 point = transform->position;
    if (const DEVizedu2::ColliderComponent* collider = colliderOf(player); collider && collider->shape) {
        point = collider->shape->centre(*transform);
    }
    point.y -= WaterProbeDepth;
    return DEVizedu2::tileCollisionIdAt(DEVizedu2::WaterLayer, point);
}

} // namespace

bool probeWall(const Zarkin* player, float angleDegrees, float& lowDistance, float& highDistance)
{
    // Measured on the first player and kept for the run, as every level's player is made from one archetype.
    static const float scale = scaleOf(player).x / ArchetypeScale;
    // The width sets the scale for the height offset too. A player 100 wide has a scale of 0.5, so
    // its rays start 20 units below and above the position and reach 15.
    static const float rayHeight = WallRayHeight * scale;
    const Vec2 position = positionOf(player);
    const float angle = angleDegrees * DegreesToRadians;
    static DEVizedu2::Ray wallRay;
    lowDistance = castRay(wallRay, {position.x, position.y - rayHeight}, angle, {"World"});
    highDistance = castRay(wallRay, {position.x, position.y + rayHeight}, angle, {"World"});
    const float reach = WallReach * scale;
    // One blocked ray is enough, so a low step stops the player as a full wall does. The distances
    // go back unclipped, because the walking routine compares them with a longer reach of its own.
    return lowDistance < reach || highDistance < reach;
}

bool probeWall(const Zarkin* player, float angleDegrees)
{
    float low = 0.0f;
    float high = 0.0f;
    return probeWall(player, angleDegrees, low, high);
}

bool probeGround(const Zarkin* player, float& leftDistance, float& rightDistance, const Vec2& leftExtra,
                 const Vec2& rightExtra)
{
    // Kept from the first call, like the wall probe's scale. At 200 by 200 the feet are 22 units
    // to each side and 50 below the position.
    static const float width = scaleOf(player).x / ArchetypeScale;
    static const float depth = scaleOf(player).y * FootDepth;
    const Vec2 position = positionOf(player);
    static DEVizedu2::Ray groundRay;
    const Vec2 left = position + Vec2{-FootSpread * width, -depth} + leftExtra;
    const Vec2 right = position + Vec2{FootSpread * width, -depth} + rightExtra;
    leftDistance = castRay(groundRay, left, Downwards, {"World", "Objects"});
    rightDistance = castRay(groundRay, right, Downwards, {"World", "Objects"});
    // The nearer foot decides: a player half over a ledge, with distances of 3 and infinity, still
    // stands on the ground. Exactly 7.5 counts as ground too.
    return std::fmin(leftDistance, rightDistance) <= GroundReach;
}

bool isOnGround(const Zarkin* player)
{
    float left = 0.0f;
    float right = 0.0f;
    return probeGround(player, left, right);
}

bool isAtWaterSurface()
{
    return waterTileUnderPlayer() == DEVizedu2::toInt(DEVizedu2::TileCollisionId::WaterSurface);
}

bool isInDeepWater()
{
    return waterTileUnderPlayer() == DEVizedu2::toInt(DEVizedu2::TileCollisionId::Water);
}

bool isInWater()
{
    // One lookup serves both comparisons, so they judge the same tile.
    const int tile = waterTileUnderPlayer();
    return tile == DEVizedu2::toInt(DEVizedu2::TileCollisionId::WaterSurface) ||
           tile == DEVizedu2::toInt(DEVizedu2::TileCollisionId::Water);
}

} // namespace ZarkinVask
