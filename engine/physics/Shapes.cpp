/*
 * Derives the placement and size of boxes and circles from the owner's transform on each call, so
 * a moved or rescaled owner needs no update here, and passes them to the ray primitives.
 */
#include "engine/physics/Shapes.h"

#include <cmath>

#include "engine/objects/TransformComponent.h"
#include "engine/physics/Ray.h"

namespace DEVizedu2::Physics {

Vec2 Box::centre(const TransformComponent& owner) const
{
    return owner.position + positionOffset;
}

Vec2 Box::halfExtents(const TransformComponent& owner) const
{
    // The absolute value keeps a mirrored owner's extents positive: scale -2 with offset 0.5 gives
    // 0.5.
    return {std::fabs(owner.scale.x * scaleOffset.x) / 2.0f, std::fabs(owner.scale.y * scaleOffset.y) / 2.0f};
}

float Box::raycast(const TransformComponent& owner, const Ray& ray) const
{
    return rayVsBox(ray.origin, ray.direction, centre(owner), halfExtents(owner));
}

Vec2 Circle::centre(const TransformComponent& owner) const
{
    return owner.position + positionOffset;
}

float Circle::radius(const TransformComponent& owner) const
{
    // Only scale.x counts, so scale.y never stretches a circle.
    return std::fabs(owner.scale.x * 0.5f * scaleOffset);
}

float Circle::raycast(const TransformComponent& owner, const Ray& ray) const
{
    return rayVsCircle(ray.origin, ray.direction, centre(owner), radius(owner));
}

} // namespace DEVizedu2::Physics
