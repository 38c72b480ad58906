/*
 * Checks how a collider takes its shape and layer from a JSON section, how box and circle geometry
 * follow the owner's transform, what a clone takes along and what is written back. The fixture
 * keeps a PhysicsWorld alive for the whole test, because a bare collider is given just a layer
 * name and the expected ids are those of the physics system's layers. The geometry tests need no
 * world: they call the shapes directly with a hand-filled transform.
 */
#include "engine/physics/ColliderComponent.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Shapes.h"
#include "engine/serialization/Serializer.h"
#include "tests/support/JsonText.h"
#include "tests/support/PhysicsWorld.h"

namespace {

using DEVizedu2::ColliderComponent;
using DEVizedu2::Serializer;
using DEVizedu2::TransformComponent;
using DEVizedu2::Vec2;
namespace Physics = DEVizedu2::Physics;

// Goes through the component's own read, so calling it again on the same collider tests what a
// second section does to the state left by the first.
void readInto(ColliderComponent& collider, const std::string& json)
{
    collider.read(*testsupport::parseJson(json));
}

class ColliderComponentTest : public ::testing::Test {
protected:
    // Built before the test body and destroyed after its locals, so colliders declared in a test
    // go away while the world still exists. Each test gets a fresh one, and layer changes do not
    // carry over.
    testsupport::PhysicsWorld world;
};

TEST_F(ColliderComponentTest, ReadsABoxOrACircleAndASectionWithBothKeepsTheCircle)
{
    ColliderComponent collider;
    readInto(collider, R"({"Box": {"PositionOffset": {"x": 1, "y": 2}, "ScaleOffset": {"x": 0.5, "y": 0.25}},
                           "CollisionLayerName": "Player"})");
    ASSERT_NE(collider.shape, nullptr);
    ASSERT_EQ(collider.shape->kind, Physics::ShapeKind::Box);
    // The cast is valid because the ASSERT on kind above has already ended the test for any other
    // shape.
    const auto& box = static_cast<const Physics::Box&>(*collider.shape);
    EXPECT_FLOAT_EQ(box.positionOffset.y, 2.0f);
    EXPECT_FLOAT_EQ(box.scaleOffset.x, 0.5f);
    EXPECT_EQ(collider.layerName, "Player");
    // The id is the layer's place in the system's order: DefaultLayer 0, World 1, Player 2.
    EXPECT_EQ(collider.layerId, 2);

    // The box read first is not kept, and not leaked either (the leak checker watches).
    readInto(collider, R"({"Box": {}, "Circle": {"ScaleOffset": 0.8}, "CollisionLayerName": "Ghost"})");
    ASSERT_NE(collider.shape, nullptr);
    ASSERT_EQ(collider.shape->kind, Physics::ShapeKind::Circle);
    EXPECT_FLOAT_EQ(static_cast<const Physics::Circle&>(*collider.shape).scaleOffset, 0.8f);
    EXPECT_EQ(collider.layerId, 4);
    // Reading a section sets the shape and layer but does not register the collider; that is a
    // separate step.
    EXPECT_FALSE(collider.registered);

    // A section with neither shape key clears the shape, so the circle from the previous read must
    // not survive.
    readInto(collider, R"({"CollisionLayerName": "World"})");
    EXPECT_EQ(collider.shape, nullptr);
}

TEST_F(ColliderComponentTest, AnUnknownOrMissingLayerNamePrintsAndPlacesTheColliderOnTheDefaultLayer)
{
    ColliderComponent collider;
    testing::internal::CaptureStdout();
    readInto(collider, R"({"Box": {}, "CollisionLayerName": "Wrold"})");
    // Without a layer name the read reports an invalid layer again. It does not quietly keep the
    // DefaultLayer that the first read left in the collider.
    readInto(collider, R"({"Box": {}})");
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed,
              "Attempted to set ColliderComponent to invalid layer \"Wrold\" - placing on \"DefaultLayer\" instead.\n\n"
              "Attempted to set ColliderComponent to invalid layer \"\" - placing on \"DefaultLayer\" instead.\n\n");
    EXPECT_EQ(collider.layerName, "DefaultLayer");
    EXPECT_EQ(collider.layerId, 0);
}

// One row of inputs (scale, boxScale, circleScale) with the expected halfExtents and radius.
struct GeometryCase {
    const char* label;
    Vec2 scale;
    Vec2 boxScale;
    float circleScale;
    Vec2 halfExtents;
    float radius;
};

class ShapeGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(ShapeGeometryTest, ExtentsAndRadiusComeFromTheOwnersScaleAndAreNeverNegative)
{
    const GeometryCase& c = GetParam();
    TransformComponent transform;
    transform.position = {10.0f, 20.0f};
    transform.scale = c.scale;
    transform.rotation = 1.0f; // boxes stay axis-aligned
    Physics::Box box;
    box.scaleOffset = c.boxScale;
    // The centre is position plus offset, 10 + 3 = 13 and 20 - 4 = 16, whatever the scale, so
    // every row shares the same expected centre.
    box.positionOffset = {3.0f, -4.0f};
    Physics::Circle circle;
    circle.scaleOffset = c.circleScale;
    const Vec2 half = box.halfExtents(transform);
    EXPECT_FLOAT_EQ(half.x, c.halfExtents.x);
    EXPECT_FLOAT_EQ(half.y, c.halfExtents.y);
    EXPECT_FLOAT_EQ(circle.radius(transform), c.radius);
    EXPECT_FLOAT_EQ(box.centre(transform).x, 13.0f); // the offset is neither scaled nor rotated
    EXPECT_FLOAT_EQ(box.centre(transform).y, 16.0f);
}

// Plain: 100 * 0.5 / 2 = 25 and 40 * 1 / 2 = 20, with radius 100 * 0.8 / 2 = 40. In
// negativeOffsets 64 * -1 / 2 = -32 and 32 * -0.5 / 2 = -8 lose their signs. The labels become
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeGeometryTest,
    ::testing::Values(GeometryCase{"plain", {100, 40}, {0.5f, 1.0f}, 0.8f, {25, 20}, 40},
                      GeometryCase{"mirrored", {-100, 40}, {0.5f, 1.0f}, 0.8f, {25, 20}, 40},
                      GeometryCase{"negativeOffsets", {64, 32}, {-1.0f, -0.5f}, -1.0f, {32, 8}, 32}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ColliderComponentTest, ACopyHasItsOwnShapeAndLayerButNoRegistrationNorContacts)
{
    DEVizedu2::GameObject& object = world.add({});
    ColliderComponent& original = testsupport::colliderOf(object);
    EXPECT_TRUE(original.registered);
    // The caller owns what clone returns, hence the unique_ptr.
    std::unique_ptr<ColliderComponent> copy(original.clone());
    ASSERT_NE(copy->shape, nullptr);
    // Compares addresses, not contents: with a shared shape, changing or destroying one collider
    // would affect the other.
    EXPECT_NE(copy->shape, original.shape);
    EXPECT_EQ(copy->layerName, "Objects");
    EXPECT_EQ(copy->layerId, 3);
    EXPECT_FALSE(copy->registered);
    EXPECT_EQ(copy->contacts, nullptr);
}

TEST_F(ColliderComponentTest, WritesItsShapeTypeAndLayer)
{
    DEVizedu2::GameObject& dynamic = world.add({.shape = testsupport::Shape::Circle, .circleScale = 0.5f});
    DEVizedu2::GameObject& fixed = world.add({.layer = "World", .dynamic = false});
    // Runs one collider through a fresh writer. begin has to come before write and save after it,
    // as save puts the collected document into the stream.
    auto written = [](ColliderComponent& collider) {
        Serializer writer(Serializer::WriteMode);
        writer.writer->begin(false);
        collider.write(writer);
        std::ostringstream out;
        writer.writer->save(out);
        return out.str();
    };
    const std::string circle = written(testsupport::colliderOf(dynamic));
    EXPECT_NE(circle.find("\"Circle\""), std::string::npos);
    EXPECT_NE(circle.find("\"Dynamic\""), std::string::npos);
    // Reading the text into a new collider shows that write and read agree on the keys, which the
    // substring checks alone would not.
    ColliderComponent again;
    readInto(again, circle);
    ASSERT_NE(again.shape, nullptr);
    EXPECT_EQ(again.shape->kind, Physics::ShapeKind::Circle);
    EXPECT_EQ(again.layerName, "Objects");

    const std::string box = written(testsupport::colliderOf(fixed));
    EXPECT_NE(box.find("\"Box\""), std::string::npos);
    // The type comes from the body, not the shape: this object was added with dynamic = false.
    EXPECT_NE(box.find("\"Static\""), std::string::npos);
    EXPECT_NE(box.find("\"World\""), std::string::npos);
}

} // namespace
