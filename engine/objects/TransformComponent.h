#pragma once
// Every object's place, size, rotation and draw depth, with a cache of the world matrix built from them.

#include "engine/math/Matrix4.h"
#include "engine/math/Vec2.h"
#include "engine/objects/IComponent.h"

namespace DEVizedu2 {

class TransformComponent : public IComponent {
public:
    static constexpr ComponentType Type = ComponentType::Transform;

    TransformComponent() : IComponent(Type) {}

    // A copy of every field, the matrix cache included.
    [[nodiscard]] TransformComponent* clone() const override;
    // "Position" and "Scale" ({"x", "y"}), "Rotation" and "ZOrder"; every missing key leaves its field as it was.
    void read(Serializer& serializer) override;
    void write(Serializer& serializer) override;

    // Rotation, then translation, then the parent's own matrix of the same kind; the object's scale is not
    // in it, so a parent's scale never reaches its children.
    [[nodiscard]] Matrix4 computeWorldMatrix() const;
    // The object's scale (negated on a flipped axis) applied before computeWorldMatrix. The last result is
    // kept and returned again while the position and scale stay within 0.001, the rotation and both flips
    // are unchanged and the owner has no parent.
    [[nodiscard]] Matrix4 getWorldMatrix(bool flipX, bool flipY);

    Vec2 position;
    Vec2 scale{1.0f, 1.0f}; // the object's size in world units
    float zOrder = 0.0f;    // draw depth, higher on top
    float rotation = 0.0f;  // radians about Z

private:
    // What the cached matrix was built from; the cache starts invalid.
    bool cacheValid = false;
    Vec2 cachedPosition;
    Vec2 cachedScale;
    float cachedRotation = 0.0f;
    bool cachedFlipX = false;
    bool cachedFlipY = false;
    Matrix4 cachedWorldMatrix;
};

} // namespace DEVizedu2
