/*
 * Keeps an object's placement, loads and saves it, and turns it into the matrix that puts the
 * object in the world. getWorldMatrix puts the object's own scale in front of computeWorldMatrix,
 * which climbs from parent to parent by calling itself. The cache belongs to getWorldMatrix alone;
 * computeWorldMatrix works its result out anew on each call. zOrder is loaded and saved here but
 * takes no part in either matrix.
 */
#include "engine/objects/TransformComponent.h"

#include "engine/objects/GameObject.h"
#include "engine/serialization/Serializer.h"
#include "engine/serialization/Vec2Json.h"

namespace DEVizedu2 {

TransformComponent* TransformComponent::clone() const
{
    return new TransformComponent(*this);
}

void TransformComponent::read(Serializer& serializer)
{
    if (!serializer.reader) {
        return;
    }
    VirtualReader& reader = *serializer.reader;
    readVec2(reader, "Position", position);
    readVec2(reader, "Scale", scale);
    reader.read("Rotation", rotation);
    reader.read("ZOrder", zOrder);
}

void TransformComponent::write(Serializer& serializer)
{
    if (!serializer.writer) {
        return;
    }
    VirtualWriter& writer = *serializer.writer;
    writeVec2(writer, "Position", position);
    writeVec2(writer, "Scale", scale);
    writer.write("Rotation", static_cast<double>(rotation));
    writer.write("ZOrder", static_cast<double>(zOrder));
}

Matrix4 TransformComponent::computeWorldMatrix() const
{
    // The left factor acts first, so the object turns about its own origin and is then moved;
    // swapped, the rotation would swing its position round the parent's origin.
    const Matrix4 local = Matrix4::rotationZ(rotation) * Matrix4::translation(position.x, position.y, 0.0f);
    if (owner && owner->parent) {
        if (const auto* parentTransform = owner->parent->getComponent<TransformComponent>()) {
            return local * parentTransform->computeWorldMatrix();
        }
    }
    return local;
}

Matrix4 TransformComponent::getWorldMatrix(bool flipX, bool flipY)
{
    // The key holds nothing of the parent, so a cached matrix would miss the parent's movement; a
    // child is therefore rebuilt on each call.
    const bool hasParent = owner && owner->parent;
    // The flips are part of the key: a sprite that only turns round must not keep its old facing.
    if (cacheValid && !hasParent && position.approxEquals(cachedPosition) && scale.approxEquals(cachedScale) &&
        rotation == cachedRotation && flipX == cachedFlipX && flipY == cachedFlipY) {
        return cachedWorldMatrix;
    }
    // With scale.x 2, flipX and no rotation, a local x of 0.5 lands 1 unit left of the position:
    // the picture is mirrored, the position is not.
    const Matrix4 flippedScale =
        Matrix4::scaling(flipX ? -scale.x : scale.x, flipY ? -scale.y : scale.y, 1.0f);
    cachedWorldMatrix = flippedScale * computeWorldMatrix();
    cachedPosition = position;
    cachedScale = scale;
    cachedRotation = rotation;
    cachedFlipX = flipX;
    cachedFlipY = flipY;
    cacheValid = true;
    return cachedWorldMatrix;
}

} // namespace DEVizedu2
