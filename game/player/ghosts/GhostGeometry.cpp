/*
 * Reads an object's collider into plain numbers and measures the free distance along a ray. The
 * ghost movement code combines the two: the bounds supply the ray origins, and the returned
 * distances tell whether terrain is near. One ray object is shared by all casts.
 */
#include "game/player/ghosts/GhostGeometry.h"

#include <cmath>
#include <limits>

#include "engine/core/Core.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/ColliderComponent.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Ray.h"
#include "engine/physics/Shapes.h"

namespace ZarkinVask {

bool getColliderBounds(const DEVizedu2::GameObject* object, DEVizedu2::Vec2* centre, float* width, float* height)
{
    using namespace DEVizedu2::Physics;
    const auto* collider = object ? object->getComponent<DEVizedu2::ColliderComponent>() : nullptr;
    const auto* place = object ? object->getComponent<DEVizedu2::TransformComponent>() : nullptr;
    if (!collider || !collider->shape || !place) {
        return false;
    }
    float w = 0.0f;
    float h = 0.0f;
    DEVizedu2::Vec2 offset;
    if (collider->shape->kind == ShapeKind::Circle) {
        const auto* circle = static_cast<const Circle*>(collider->shape);
        offset = circle->positionOffset;
        w = h = circle->radius(*place);
    } else {
        // Every kind other than Circle is read as a Box, so a further shape kind needs its own
        // branch here.
        const auto* box = static_cast<const Box*>(collider->shape);
        offset = box->positionOffset;
        // The absolute value keeps the size positive under a negative scale: scaleOffset.x 2 with
        // scale.x -32 gives 64.
        w = std::fabs(box->scaleOffset.x * place->scale.x);
        h = std::fabs(box->scaleOffset.y * place->scale.y);
    }
    if (centre) {
        *centre = place->position + offset;
    }
    if (width) {
        *width = w;
    }
    if (height) {
        *height = h;
    }
    return true;
}

float castWorldRay(const DEVizedu2::Vec2& origin, const DEVizedu2::Vec2& direction)
{
    DEVizedu2::RayResult result;
    result.distance = std::numeric_limits<float>::infinity();
    DEVizedu2::PhysicsSystem* physics = DEVizedu2::Core::system<DEVizedu2::PhysicsSystem>();
    if (!physics) {
        return result.distance;
    }
    // Kept between casts; useLayers looks its layer up again only when the manager's layers changed.
    static DEVizedu2::Ray ray;
    DEVizedu2::useLayers(ray, {"World"}, physics->getCollisionManager());
    // Set on each call, because the static ray still holds the previous caller's values.
    ray.origin = origin;
    ray.direction = direction;
    physics->castRay(ray, result);
    return result.distance;
}

} // namespace ZarkinVask
