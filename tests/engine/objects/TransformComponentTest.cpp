/*
 * Checks the world matrix a transform builds, when it is reused, and how the fields travel through
 * JSON and cloning. The matrix depends on position, scale, rotation and the two flip arguments,
 * and for an object with a parent also on the parent's transform. Tests either send a point
 * through the matrix and compare where it lands, or compare matrices taken before and after a
 * change. Keeping such a matrix by value is essential, since the transform may rebuild its own at
 * the next request.
 */
#include "engine/objects/TransformComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "engine/objects/GameObject.h"
#include "engine/serialization/Serializer.h"
#include "tests/support/JsonText.h"

using DEVizedu2::GameObject;
using DEVizedu2::Matrix4;
using DEVizedu2::Serializer;
using DEVizedu2::TransformComponent;
using DEVizedu2::Vec2;

namespace {

// Wide enough for single-precision rounding at coordinates in the hundreds, where a quarter turn's
// sine and cosine are not exact.
constexpr float Tolerance = 1e-4f;

// Where the matrix takes the point (x, y).
Vec2 apply(const Matrix4& matrix, float x, float y)
{
    // The point is a row vector on the left of the matrix, and its last component of 1 is what
    // lets the translation take effect.
    const std::array<float, 4> p = std::array<float, 4>{x, y, 0.0f, 1.0f} * matrix;
    return {p[0], p[1]};
}

void expectNear(const Vec2& actual, const Vec2& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, Tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, Tolerance) << what;
}

TEST(TransformComponentTest, TheWorldMatrixScalesThenRotatesThenMoves)
{
    TransformComponent transform;
    EXPECT_EQ(transform.scale.x, 1.0f);
    EXPECT_EQ(transform.scale.y, 1.0f);
    transform.position = {100.0f, 50.0f};
    transform.scale = {2.0f, 3.0f};
    transform.rotation = std::numbers::pi_v<float> / 2.0f;

    const Matrix4 world = transform.getWorldMatrix(false, false);
    // (1, 0) scaled to (2, 0), turned a quarter to (0, 2), moved.
    expectNear(apply(world, 1.0f, 0.0f), {100.0f, 52.0f}, "plain");
    // The flip acts before the rotation: (1, 0) becomes (-2, 0), turns to (0, -2) and lands at 50
    // - 2 = 48.
    expectNear(apply(transform.getWorldMatrix(true, false), 1.0f, 0.0f), {100.0f, 48.0f}, "flipped in x");
    // Here (0, 1) becomes (0, -3), which a quarter turn takes to (3, 0), so x ends at 103.
    expectNear(apply(transform.getWorldMatrix(false, true), 0.0f, 1.0f), {103.0f, 50.0f}, "flipped in y");
}

TEST(TransformComponentTest, TheCachedMatrixIsKeptForMovesBelowATolerance)
{
    struct Case {
        const char* what;
        Vec2 positionChange;
        Vec2 scaleChange;
        float rotationChange;
        bool rebuilt;
    };
    // The limit for position and scale lies between 0.0009 and 0.002 and applies to each axis by
    // itself. Rotation has no such margin: even 0.000001 causes a rebuild.
    const Case cases[]{
        {"moved by 0.0009 in x and y", {0.0009f, -0.0009f}, {}, 0.0f, false},
        {"scaled by 0.0009", {}, {0.0009f, 0.0009f}, 0.0f, false},
        {"moved by 0.002 in x", {0.002f, 0.0f}, {}, 0.0f, true},
        {"scaled by 0.002 in y", {}, {0.0f, 0.002f}, 0.0f, true},
        {"turned by the least amount", {}, {}, 1e-6f, true},
    };
    for (const Case& c : cases) {
        TransformComponent transform;
        transform.position = {10.0f, 10.0f};
        const Matrix4 first = transform.getWorldMatrix(false, false);
        transform.position += c.positionChange;
        transform.scale += c.scaleChange;
        transform.rotation += c.rotationChange;
        const Matrix4 second = transform.getWorldMatrix(false, false);
        // The comparison is exact on purpose. A rebuilt matrix would differ slightly even for a
        // change of 0.0009, so equality means the old one was returned.
        EXPECT_EQ(first.m != second.m, c.rebuilt) << c.what;
    }
}

TEST(TransformComponentTest, AChangeOfFlipAloneRebuildsTheMatrix)
{
    TransformComponent transform;
    transform.scale = {4.0f, 4.0f};
    const Matrix4 facingLeft = transform.getWorldMatrix(false, false);
    const Matrix4 facingRight = transform.getWorldMatrix(true, false);
    // Without rotation, elements 0 and 5 hold the x and y scale, so a flip shows as a change of
    // sign there.
    EXPECT_FLOAT_EQ(facingLeft.m[0], 4.0f);
    EXPECT_FLOAT_EQ(facingRight.m[0], -4.0f);
    EXPECT_FLOAT_EQ(transform.getWorldMatrix(true, true).m[5], -4.0f);
    // Going back to no flip must restore the sign, so the flips are compared with those of the
    // last build and not just with none.
    EXPECT_FLOAT_EQ(transform.getWorldMatrix(false, false).m[0], 4.0f);
}

TEST(TransformComponentTest, AChildFollowsItsParentsPositionAndRotationButNotItsScale)
{
    GameObject parent;
    auto* parentTransform = new TransformComponent;
    parentTransform->position = {100.0f, 0.0f};
    parentTransform->rotation = std::numbers::pi_v<float> / 2.0f;
    // If this scale reached the child, its offset of 5 would become 50 and the child would stand
    // at (100, 50).
    parentTransform->scale = {10.0f, 10.0f};
    parent.addComponent(parentTransform);
    auto* child = new GameObject;
    auto* childTransform = new TransformComponent;
    childTransform->position = {5.0f, 0.0f};
    child->addComponent(childTransform);
    // The child now belongs to the stack-allocated parent, which deletes it at the end of the
    // test.
    parent.addChild(child);

    // The child's offset turns with the parent and is not multiplied by the parent's size.
    expectNear(apply(childTransform->getWorldMatrix(false, false), 0.0f, 0.0f), {100.0f, 5.0f}, "first");

    // With a parent the matrix is rebuilt every time, so the parent's move shows at once.
    parentTransform->position = {200.0f, 0.0f};
    expectNear(apply(childTransform->getWorldMatrix(false, false), 0.0f, 0.0f), {200.0f, 5.0f}, "moved");
}

TEST(TransformComponentTest, ReadingLeavesEveryMissingKeyAsItWas)
{
    const auto serializer = testsupport::parseJson(R"({"Position": {"x": 3}, "ZOrder": 2.5})");
    TransformComponent transform;
    transform.position = {1.0f, 1.0f};
    // Not the default, so a read that reset absent keys would be noticed.
    transform.rotation = 0.75f;
    transform.read(*serializer);
    EXPECT_EQ(transform.position.x, 3.0f);
    // The rule holds inside a nested object too: Position is present but has no y, so y keeps its
    // 1.
    EXPECT_EQ(transform.position.y, 1.0f);
    EXPECT_EQ(transform.scale.x, 1.0f);
    EXPECT_EQ(transform.rotation, 0.75f);
    EXPECT_EQ(transform.zOrder, 2.5f);
}

TEST(TransformComponentTest, WhatIsWrittenReadsBackAndACloneCopiesEveryField)
{
    TransformComponent original;
    // These numbers have exact binary forms and short decimal ones, so the trip through text can
    // be checked for equality without a tolerance.
    original.position = {-4.5f, 8.0f};
    original.scale = {64.0f, 32.0f};
    original.rotation = 1.25f;
    original.zOrder = -3.0f;

    Serializer writing(Serializer::WriteMode);
    original.write(writing);
    std::stringstream text;
    writing.writer->save(text);
    Serializer reading(Serializer::ReadMode);
    reading.reader->parse(text);
    TransformComponent copy;
    copy.read(reading);

    // The clone is a new object that the caller has to delete.
    std::unique_ptr<TransformComponent> clone(original.clone());
    for (const TransformComponent* transform : {&copy, clone.get()}) {
        EXPECT_EQ(transform->position.x, -4.5f);
        EXPECT_EQ(transform->position.y, 8.0f);
        EXPECT_EQ(transform->scale.x, 64.0f);
        EXPECT_EQ(transform->scale.y, 32.0f);
        EXPECT_EQ(transform->rotation, 1.25f);
        EXPECT_EQ(transform->zOrder, -3.0f);
    }
    EXPECT_EQ(clone->type, static_cast<int>(DEVizedu2::ComponentType::Transform));
}

} // namespace
