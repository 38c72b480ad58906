#pragma once
// Collision shapes: an axis-aligned box or a circle, placed and sized relative to the owner's transform.
// Every collision, tile, ray and debug-draw test derives centre, half extents and radius the same way:
//   centre       = position + positionOffset (the offset is neither scaled nor rotated)
//   half extents = (|scale.x × scaleOffset.x| / 2, |scale.y × scaleOffset.y| / 2)
//   radius       = |scale.x × 0.5 × scaleOffset|
// Rotation never plays a part.

#include "engine/core/PooledAllocation.h"
#include "engine/math/Vec2.h"

namespace DEVizedu2 {

class TransformComponent;
struct Ray;

namespace Physics {

enum class ShapeKind : int {
    Box = 0,
    Circle = 1,
};

class IShape {
public:
    static void* operator new(std::size_t size) { return poolAllocate<IShape>(size); }
    static void operator delete(void* block, std::size_t size) noexcept { poolFree<IShape>(block, size); }
    explicit IShape(ShapeKind kind) : kind(kind) {}
    virtual ~IShape() = default;

    // A new copy, owned by the caller.
    [[nodiscard]] virtual IShape* clone() const = 0;
    // Distance along the ray to the shape (0 when the origin is inside), or -1 for a miss.
    [[nodiscard]] virtual float raycast(const TransformComponent& owner, const Ray& ray) const = 0;
    // The centre of the shape for an owner with that transform.
    [[nodiscard]] virtual Vec2 centre(const TransformComponent& owner) const = 0;

    ShapeKind kind; // Box before Circle in every pair test
};

class Box : public IShape {
public:
    Box() : IShape(ShapeKind::Box) {}

    [[nodiscard]] Box* clone() const override { return new Box(*this); }
    [[nodiscard]] float raycast(const TransformComponent& owner, const Ray& ray) const override;
    [[nodiscard]] Vec2 centre(const TransformComponent& owner) const override;
    [[nodiscard]] Vec2 halfExtents(const TransformComponent& owner) const;

    Vec2 positionOffset;
    Vec2 scaleOffset{1.0f, 1.0f};
};

class Circle : public IShape {
public:
    Circle() : IShape(ShapeKind::Circle) {}

    [[nodiscard]] Circle* clone() const override { return new Circle(*this); }
    [[nodiscard]] float raycast(const TransformComponent& owner, const Ray& ray) const override;
    [[nodiscard]] Vec2 centre(const TransformComponent& owner) const override;
    [[nodiscard]] float radius(const TransformComponent& owner) const;

    Vec2 positionOffset;
    float scaleOffset = 1.0f;
};

} // namespace Physics
} // namespace DEVizedu2
