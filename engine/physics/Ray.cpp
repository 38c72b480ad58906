/*
 * Finds the nearest thing a ray meets among the colliders and tiles of the layers it admits. Layer
 * names are resolved to ids beforehand; castRay filters by those ids, keeps the smallest distance
 * over the colliders and then lets the tile map compete with it. The rayVs functions share one
 * convention: they return the distance along the direction, where 0 is a valid hit and a negative
 * value is a miss.
 */
#include "engine/physics/Ray.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/ConsolePrint.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/ColliderComponent.h"
#include "engine/physics/CollisionManager.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/TileCollision.h"
#include "engine/physics/TileRayCast.h"
#include "engine/tiles/TileMap.h"

namespace DEVizedu2 {

void Ray::addLayer(const std::string& layerName, CollisionManager& manager)
{
    if (layers.empty()) {
        layers.reserve(static_cast<std::size_t>(manager.layerCount));
    }
    // An unknown name is reported and leaves the list as it was.
    const CollisionLayer* layer = manager.findLayer(layerName);
    if (!layer) {
        consolePrint("Attempted to add an invalid layer \"%s\" to a Ray.\n", layerName.c_str());
        return;
    }
    layers.push_back({layer->name, layer->id});
}

// Resolves the names only when they, their order or the manager's layer set have changed. An
// unknown name leaves the list shorter than names, so the next call tries again.
void useLayers(Ray& ray, std::initializer_list<const char*> names, CollisionManager& manager)
{
    const auto sameName = [](const LayerRef& layer, const char* name) { return layer.name == name; };
    // The sizes must be compared first, because std::equal would otherwise read past the end of a
    // shorter names list.
    if (ray.resolvedFor == manager.layerSet && ray.layers.size() == names.size() &&
        std::equal(ray.layers.begin(), ray.layers.end(), names.begin(), sameName)) {
        return;
    }
    ray.layers.clear();
    for (const char* name : names) {
        ray.addLayer(name, manager);
    }
    ray.resolvedFor = manager.layerSet;
}

// With only layer 2 listed, the plain mode admits just 2 and the exclude mode everything else. An
// empty list admits nothing in plain mode and everything in exclude mode.
bool Ray::admits(int layerId) const
{
    bool listed = false;
    for (const LayerRef& layer : layers) {
        if (layer.id == layerId) {
            listed = true;
            break;
        }
    }
    return excludeListedLayers == 0 ? listed : !listed;
}

namespace {

// Narrows [tmin, tmax] by one slab; false when the ray misses that slab.
bool clipSlab(float relative, float direction, float halfExtent, float& tmin, float& tmax)
{
    // A nearly parallel ray keeps its offset on this axis, so it is either within the slab
    // throughout or misses it. This also avoids dividing by almost 0.
    if (direction > -RayParallelEpsilon && direction < RayParallelEpsilon) {
        return !(relative < -halfExtent || relative > halfExtent);
    }
    float t1 = (-halfExtent - relative) / direction;
    float t2 = (halfExtent - relative) / direction;
    // A negative direction meets the far side first, so entry and exit are swapped.
    if (t1 > t2) {
        std::swap(t1, t2);
    }
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    return !(tmax < tmin);
}

} // namespace

// From (-20, 0) along (1, 0), a box with half extents (10, 10) at the origin is entered at 10 and
// left at 30, so the result is 10. Because tmin starts at 0, an origin inside the box gives 0 and
// a box behind the ray is a miss.
float rayVsBox(const Vec2& origin, const Vec2& direction, const Vec2& centre, const Vec2& halfExtents)
{
    const Vec2 relative = origin - centre;
    float tmin = 0.0f;
    float tmax = std::numeric_limits<float>::max();
    if (!clipSlab(relative.x, direction.x, halfExtents.x, tmin, tmax) ||
        !clipSlab(relative.y, direction.y, halfExtents.y, tmin, tmax)) {
        return -1.0f;
    }
    return tmin;
}

float rayVsRect(const Vec2& origin, const Vec2& direction, const Vec2& centre, const Vec2& size)
{
    return rayVsBox(origin, direction, centre, size / 2.0f);
}

// Solves t² + 2bt + k = 0, which holds only for a direction of length 1. From (-20, 0) along (1,
// 0) with radius 10 at the origin, k is 300, b is -20 and the discriminant 100, so t is 20 - 10 =
// 10.
float rayVsCircle(const Vec2& origin, const Vec2& direction, const Vec2& centre, float radius)
{
    const Vec2 m = origin - centre;
    const float k = m.dot(m) - radius * radius;
    const float b = m.dot(direction);
    if (k > 0.0f && b > 0.0f) {
        return -1.0f; // outside and pointing away
    }
    const float discriminant = b * b - k;
    if (discriminant < 0.0f) {
        return -1.0f;
    }
    const float t = -b - std::sqrt(discriminant);
    // The nearer root is negative when the origin is inside the circle, which counts as a hit at
    // 0.
    return t < 0.0f ? 0.0f : t;
}

float rayVsSegment(const Vec2& origin, const Vec2& direction, const Vec2& a, const Vec2& b, const Vec2& n)
{
    const float approach = n.dot(direction);
    if (approach == 0.0f) {
        return -1.0f;
    }
    // The length of n cancels out, so it need not be normalised. A segment behind the origin gives
    // a negative t, which callers read as a miss.
    const float t = (a - origin).dot(n) / approach;
    const Vec2 p = origin + direction * t;
    const bool inside = p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
                        p.y <= std::max(a.y, b.y);
    return inside ? t : -1.0f;
}

void CollisionManager::castRay(const Ray& ray, RayResult& result) const
{
    for (const LayerBucket& bucket : buckets) {
        const int layer = bucketLayer(bucket);
        if (layer < 0 || !ray.admits(layer)) {
            continue;
        }
        for (const ColliderComponent* collider : bucket.colliders) {
            if (!collider->testable()) {
                continue;
            }
            const float t = collider->shape->raycast(*collider->transform(), ray);
            // With equal distances the collider found first wins, since only a strictly nearer one
            // replaces it.
            if (t >= 0.0f && t < result.distance) {
                result.distance = t;
                result.objectId = collider->objectId();
            }
        }
    }
    const TileMap* map = currentTileMap();
    const CollisionLayer* world = worldLayer();
    // Tiles have no bucket of their own here; the ray reaches them by admitting the World layer.
    if (map && !map->layers.empty() && world && ray.admits(world->id)) {
        castRayThroughTiles(ray, result, *map);
    }
    // A finite distance is what marks a hit, so the result has to come in with an infinite one;
    // after a miss hit and point keep their values.
    if (std::isfinite(result.distance)) {
        result.hit = true;
        result.point = ray.origin + ray.direction * result.distance;
    }
}

} // namespace DEVizedu2
