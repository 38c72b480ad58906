#pragma once
// What the ghosts and their actions measure of themselves and the world: collider bounds and rays against
// the terrain and the "World" layer.

#include "engine/math/Vec2.h"

namespace DEVizedu2 {
class GameObject;
}

namespace ZarkinVask {

// The object's collider centre (transform position + shape offset) and size: a circle's width and height are
// both its radius, a box's its full width and height. False, with nothing written, when the object has no
// transform, no collider or a collider without a shape. Any output may be null.
bool getColliderBounds(const DEVizedu2::GameObject* object, DEVizedu2::Vec2* centre, float* width, float* height);

// The distance to the nearest hit on "World" (its colliders and the tile map) of a ray from origin along the
// unit direction; +infinity for a miss or when no physics system runs.
[[nodiscard]] float castWorldRay(const DEVizedu2::Vec2& origin, const DEVizedu2::Vec2& direction);

} // namespace ZarkinVask
