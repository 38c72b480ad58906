// The physics debug drawing: what goes into the graphics system's line buffer, and that a frame draws it once.

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Core.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/DebugCircleLines.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Ray.h"
#include "platform/headless/RecordingDrawDevice.h"
#include "tests/support/PhysicsWorld.h"

namespace {

using DEVizedu2::DebugLineBuffer;
using DEVizedu2::DebugVertex;
using DEVizedu2::Vec2;
using testsupport::PhysicsWorld;
using testsupport::Shape;

// Outline colours: the first is used for colliders added as dynamic, the second for those added
// with dynamic set to false.
constexpr std::uint32_t Dynamic = 0xFFFF0000;
constexpr std::uint32_t Static = 0xFFFFFFFF;

class PhysicsDebugDrawTest : public ::testing::Test {
protected:
    PhysicsWorld world;

    // The buffer is looked up through the core on each call and not through the fixture's world.
    // That is why it also shows the lines of the second world that one test builds.
    DebugLineBuffer& lines() { return *DEVizedu2::Core::system<DEVizedu2::GraphicsSystem>()->debugLines; }

    // Lines of the buffer in one colour.
    int linesOf(std::uint32_t color)
    {
        int count = 0;
        // Two vertices make one line, so the loop goes in twos and takes the colour of the line's
        // first vertex.
        for (std::size_t i = 0; i < lines().vertices.size(); i += 2) {
            count += lines().vertices[i].color == color ? 1 : 0;
        }
        return count;
    }

    void drawOnly(bool kinematics, bool colliders, bool contacts)
    {
        // Ray and position drawing are left as they were, so a test that wants them sets them
        // itself.
        auto& settings = world.physics().debugDraw;
        settings.debugDrawEnabled = true;
        settings.drawKinematics = kinematics;
        settings.drawColliders = colliders;
        settings.drawCollisionResults = contacts;
    }
};

TEST_F(PhysicsDebugDrawTest, ACircleIsAClosedPolygonOfItsEdgeCount)
{
    DEVizedu2::DebugLineList list;
    DEVizedu2::buildCircleLines(0xFF00FF00, list, {10, 20}, 5, 12);
    ASSERT_EQ(list.lineCount, 12);
    ASSERT_EQ(list.vertices.size(), 24u);
    // The first edge starts at angle 0, at 10 + 5 = 15 on x. The last edge ends on the same point,
    // which closes the polygon.
    EXPECT_FLOAT_EQ(list.vertices.front().x, 15.0f);
    EXPECT_FLOAT_EQ(list.vertices.front().y, 20.0f);
    EXPECT_FLOAT_EQ(list.vertices.back().x, 15.0f);
    EXPECT_FLOAT_EQ(list.vertices.back().y, 20.0f);
    // A quarter turn on, the vertex lies below the centre: y goes the other way round.
    EXPECT_NEAR(list.vertices[5].x, 10.0f, 1e-4f);
    // Twelve edges turn 30 degrees each, so the third ends at 90 degrees. Its end is vertex 2 × 2
    // + 1 = 5, at y = 20 - 5 = 15.
    EXPECT_NEAR(list.vertices[5].y, 15.0f, 1e-4f);
    // Each edge must end where the next begins. The bound leaves out the last vertex, which has no
    // successor and was compared with the first above.
    for (std::size_t i = 1; i + 1 < list.vertices.size(); i += 2) {
        EXPECT_FLOAT_EQ(list.vertices[i].x, list.vertices[i + 1].x);
        EXPECT_FLOAT_EQ(list.vertices[i].z, -10000.0f);
    }
}

TEST_F(PhysicsDebugDrawTest, WithTheMasterSwitchOffNothingIsDrawnNotEvenRays)
{
    world.add({.position = {0, 0}});
    // Ray drawing is on while the master keeps its default of off, so both the step and the cast
    // have a reason to draw and must not.
    world.physics().debugDraw.drawRays = true;
    world.step();
    DEVizedu2::Ray ray;
    ray.origin = {0, 100};
    ray.direction = {0, -1};
    DEVizedu2::RayResult result;
    result.distance = std::numeric_limits<float>::infinity();
    world.physics().castRay(ray, result);
    EXPECT_EQ(lines().lineCount, 0);
    EXPECT_TRUE(lines().vertices.empty());
}

TEST_F(PhysicsDebugDrawTest, BodiesDrawTheirVelocityAndForceAndCollidersTheirOutlineByKind)
{
    auto& box = world.add({.position = {10, 20}, .body = {.velocity = {30, 40}, .hasGravity = false}});
    world.add({.position = {300, 0}, .shape = Shape::Circle, .layer = "World", .dynamic = false});
    drawOnly(true, true, false);
    world.physics().debugDraw.drawPosition = true;
    // With no time passing nothing moves, so the coordinates below follow exactly from the
    // positions given above.
    world.step(0.0f); // a paused update still draws
    // Position circle (12), velocity and force lines, then a box of 4 and a circle of 12.
    EXPECT_EQ(lines().lineCount, 12 + 2 + 4 + 12);
    // Twelve lines are one position circle: the body has one, and the circle added with dynamic
    // set to false has none.
    EXPECT_EQ(linesOf(0xFF0000FF), 12);
    EXPECT_EQ(linesOf(Dynamic), 4);
    EXPECT_EQ(linesOf(Static), 12);
    // A collider without a shape has no outline.
    lines().clear();
    world.add({.position = {500, 0}, .shape = Shape::None, .dynamic = false});
    // The buffer was emptied first, so the same total of 30 lines means that the shapeless object
    // added nothing.
    world.step(0.0f);
    EXPECT_EQ(lines().lineCount, 12 + 2 + 4 + 12);
    const DebugVertex* velocity = nullptr;
    for (std::size_t i = 0; i < lines().vertices.size(); i += 2) {
        if (lines().vertices[i].color == 0xFFFF3200) {
            // The pointer goes into the vertex vector, so nothing may be drawn or cleared while it
            // is in use. The element after it is the line's other end.
            velocity = &lines().vertices[i];
        }
    }
    ASSERT_NE(velocity, nullptr);
    EXPECT_FLOAT_EQ(velocity[0].x, 10.0f);
    // The line runs from the position to position plus velocity, unscaled: 10 + 30 = 40 and 20 +
    // 40 = 60.
    EXPECT_FLOAT_EQ(velocity[1].x, 40.0f);
    EXPECT_FLOAT_EQ(velocity[1].y, 60.0f);
    // The box's outline starts at its top-right corner.
    for (std::size_t i = 0; i < lines().vertices.size(); i += 2) {
        if (lines().vertices[i].color == Dynamic) {
            // The box reaches 32 from its centre: 10 + 32 = 42 and 20 + 32 = 52. The loop stops
            // here because the other vertices in this colour belong to other corners.
            EXPECT_FLOAT_EQ(lines().vertices[i].x, 42.0f);
            EXPECT_FLOAT_EQ(lines().vertices[i].y, 52.0f);
            break;
        }
    }
    (void)box;
}

TEST_F(PhysicsDebugDrawTest, ABoxContactShowsItsAAndBLinesAndACircleContactItsPoint)
{
    // Boxes 64 wide with centres 60 apart overlap by 4. They are managed so that the drawing can
    // find both objects of the contact.
    auto& a = world.add({.position = {0, 0}, .managed = true, .body = {.friction = 1, .hasGravity = false}});
    auto& b = world.add({.position = {60, 0}, .managed = true, .body = {.friction = 1, .hasGravity = false}});
    drawOnly(false, false, true);
    // A step with no time: contacts from before are drawn as they stand.
    world.physics().collisionManager.detect(world.physics().settings);
    world.step(0.0f);
    ASSERT_EQ(lines().lineCount, 2);
    EXPECT_EQ(lines().vertices[0].color, 0xFF96FF00u);
    EXPECT_FLOAT_EQ(lines().vertices[0].x, testsupport::transformOf(a).position.x);
    EXPECT_FLOAT_EQ(lines().vertices[1].x, -40.0f); // penetration 4, ten times, against the normal
    EXPECT_EQ(lines().vertices[2].color, 0xFFFF96FFu);
    EXPECT_FLOAT_EQ(lines().vertices[3].x, 60.0f + 40.0f);
    (void)b;

    // A world of its own keeps the two boxes out of the count. Contact drawing is on by default
    // here, so it is enough to raise the master and switch off the other kinds.
    PhysicsWorld circles;
    circles.add({.position = {0, 0}, .shape = Shape::Circle, .body = {.hasGravity = false}});
    circles.add({.position = {60, 0}, .shape = Shape::Circle, .body = {.hasGravity = false}});
    circles.physics().debugDraw.debugDrawEnabled = true;
    circles.physics().debugDraw.drawKinematics = false;
    circles.physics().debugDraw.drawColliders = false;
    circles.physics().collisionManager.detect(circles.physics().settings);
    // The lines of the box contact are still in the buffer and would be counted with the new ones.
    lines().clear();
    circles.step(0.0f);
    // The point's circle and its depth line; unmanaged objects are not found, so no A or B line.
    EXPECT_EQ(lines().lineCount, 12 + 1);
}

TEST_F(PhysicsDebugDrawTest, RaysAreDrawnToTheirHitOrShortInTheHalvedColour)
{
    world.add({.position = {0, 0}});
    drawOnly(false, false, false);
    world.physics().debugDraw.drawRays = true;
    DEVizedu2::Ray ray;
    ray.addLayer("Objects", world.manager());
    ray.origin = {0, 100};
    ray.direction = {0, -1};
    DEVizedu2::RayResult result;
    result.distance = std::numeric_limits<float>::infinity();
    world.physics().castRay(ray, result);
    // A hit adds four lines to the ray's own. The ray ends on the box's top side, at y = 32.
    ASSERT_EQ(lines().lineCount, 1 + 4);
    EXPECT_FLOAT_EQ(lines().vertices[1].y, 32.0f);
    EXPECT_EQ(lines().vertices[0].color, 0xFF00FFFFu);

    lines().clear();
    ray.direction = {0, 1};
    // The earlier hit left its distance and flag in the result, and a miss does not reset them.
    result = {};
    result.distance = std::numeric_limits<float>::infinity();
    world.physics().castRay(ray, result);
    ASSERT_EQ(lines().lineCount, 1);
    // A ray that hits nothing is drawn 64 long: 100 + 64 = 164.
    EXPECT_FLOAT_EQ(lines().vertices[1].y, 164.0f);
    EXPECT_EQ(lines().vertices[0].color, 0xFF808000u);
}

TEST_F(PhysicsDebugDrawTest, AFrameDrawsTheLinesOnceWhateverItsSubSteps)
{
    world.add({.position = {0, 0}, .body = {.hasGravity = false}});
    world.game().start();
    // The flag is set after start(), which reads the configuration and leaves it off.
    world.game().core().debugDraw = true;
    world.game().step(0.05f); // three sub-steps
    const auto& frame = world.game().bundle().recorder().frames().back();
    int lineDraws = 0;
    std::size_t vertices = 0;
    for (const auto& draw : frame.draws) {
        if (draw.kind == platform::headless::RecordedDraw::Kind::Lines) {
            ++lineDraws;
            vertices += draw.lines.size();
        }
    }
    EXPECT_EQ(lineDraws, 1);
    // One body's velocity and force lines and its box: six lines.
    EXPECT_EQ(vertices, 2u * 6u);
    EXPECT_EQ(lines().lineCount, 0); // the renderer emptied the buffer
}

} // namespace
