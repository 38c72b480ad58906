/*
 * Checks how one physics step pushes overlapping bodies apart and changes their velocities. Each
 * case builds a fresh world from the two plan helpers, places a pair that already overlaps, runs a
 * single step of 0.016 s and compares positions and velocities with values worked out by hand.
 * Where a pair is pushed apart, 0.02 of the overlap is left, so the expected corrections subtract
 * it from the penetration.
 */
#include "engine/physics/Resolution.h"

#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/support/PhysicsWorld.h"

namespace {

using DEVizedu2::GameObject;
using DEVizedu2::KinematicsProperties;
using DEVizedu2::Vec2;
using testsupport::BodyPlan;
using testsupport::PhysicsWorld;
using testsupport::bodyOf;
using testsupport::transformOf;

BodyPlan body(Vec2 position, KinematicsProperties properties)
{
    // Set after the caller's properties, so both values override whatever a test passes; the
    // expected numbers count on nothing but the contact changing the velocity.
    properties.friction = 1.0f;
    properties.hasGravity = false;
    return {.position = position, .body = properties};
}

BodyPlan wall(Vec2 position)
{
    return {.position = position, .layer = "World", .dynamic = false};
}

// Positions after the step: the bodies move by velocity × 0.016 s first, then the contact is resolved.
TEST(ResolutionTest, ABodyAgainstAStaticColliderMovesBackByItsPenetrationLessTheSlopWhateverItsMass)
{
    // Against a static collider the mass must cancel out, so both runs expect the same result:
    // 4.016 deep, pushed up 3.996, ending at y = 3.98.
    for (float mass : {1.0f, 50.0f}) {
        PhysicsWorld world;
        GameObject& box = world.add(body({0, 0}, {.velocity = {0, -1}, .mass = mass, .restitution = 0}));
        world.add(wall({0, -60}));
        world.step(0.016f);
        const float fallen = -0.016f;
        const float penetration = 4.0f - fallen; // overlap of the 64-unit boxes 60 apart, after the fall
        EXPECT_NEAR(transformOf(box).position.y, fallen + (penetration - 0.02f), 1e-4f) << mass;
        EXPECT_NEAR(bodyOf(box).velocity.y, 0.0f, 1e-6f) << mass;
    }
}

TEST(ResolutionTest, TwoBodiesShareTheCorrectionAndTheImpulseByInverseMass)
{
    PhysicsWorld world;
    GameObject& light = world.add(body({0, 0}, {.velocity = {10, 0}, .mass = 1, .restitution = 0}));
    GameObject& heavy = world.add(body({60, 0}, {.velocity = {-10, 0}, .mass = 3, .restitution = 0}));
    world.step(0.016f);
    const float penetration = 4.0f + 2.0f * 10.0f * 0.016f;
    // Correction per unit of inverse mass: 4.3 / (4/3) = 3.225. The light body moves back by all
    // of it and the heavy one by a third, 1.075, which leaves them 63.98 apart.
    const float c = (penetration - 0.02f) / (1.0f + 1.0f / 3.0f);
    EXPECT_NEAR(transformOf(light).position.x, 0.16f - c, 1e-4f);
    EXPECT_NEAR(transformOf(heavy).position.x, 60.0f - 0.16f + c / 3.0f, 1e-4f);
    // Perfectly inelastic: both move on with the common speed.
    EXPECT_NEAR(bodyOf(light).velocity.x, -5.0f, 1e-4f);
    // Momentum is kept: (1 × 10 − 3 × 10) / 4 = −5.
    EXPECT_NEAR(bodyOf(heavy).velocity.x, -5.0f, 1e-4f);
}

TEST(ResolutionTest, RestitutionIsTheLargerOfTheTwoAndScalesTheReversedNormalSpeed)
{
    struct Case {
        float restitutionA;
        float restitutionB;
        float after;
    };
    for (const Case c : {Case{0, 0, 0}, Case{1, 0, 100}, Case{0.25f, 0.5f, 50}}) {
        PhysicsWorld world;
        GameObject& ball = world.add(body({0, 0}, {.velocity = {0, -100}, .restitution = c.restitutionA}));
        // The huge mass makes the ground practically immovable while it still has a restitution of
        // its own, so the ball leaves at 100 times the larger value: 0.25 against 0.5 gives 50.
        GameObject& ground = world.add(body({0, -63}, {.mass = 1e9f, .restitution = c.restitutionB}));
        world.step(0.016f);
        EXPECT_NEAR(bodyOf(ball).velocity.y, c.after, 1e-2f) << c.restitutionA << "/" << c.restitutionB;
        (void)ground;
    }
}

TEST(ResolutionTest, ASeparatingPairGetsNoImpulseButStillItsCorrection)
{
    PhysicsWorld world;
    GameObject& box = world.add(body({0, 0}, {.velocity = {0, 50}}));
    world.add(wall({0, -60}));
    world.step(0.016f);
    EXPECT_FLOAT_EQ(bodyOf(box).velocity.y, 50.0f);
    // Rising 0.8 during the step has already reduced the overlap to 3.2.
    const float penetration = 4.0f - 0.8f;
    EXPECT_NEAR(transformOf(box).position.y, 0.8f + penetration - 0.02f, 1e-4f);
}

TEST(ResolutionTest, APenetrationWithinTheSlopIsLeftInPlace)
{
    PhysicsWorld world;
    GameObject& box = world.add(body({0, 0}, {}));
    // Boxes 63.99 apart overlap by 0.01, less than the 0.02 slop.
    world.add(wall({0, -63.99f}));
    world.step(0.016f);
    EXPECT_FLOAT_EQ(transformOf(box).position.y, 0.0f);
}

TEST(ResolutionTest, ACircleCentredOnABoxIsNotMoved)
{
    PhysicsWorld world;
    BodyPlan plan = body({5, 5}, {});
    plan.shape = testsupport::Shape::Circle;
    GameObject& ball = world.add(plan);
    world.add(wall({5, 5}));
    world.step(0.016f);
    EXPECT_FLOAT_EQ(transformOf(ball).position.x, 5.0f);
    EXPECT_FLOAT_EQ(transformOf(ball).position.y, 5.0f);
    // The contact is still reported, so the unchanged position does not come from a missed
    // detection.
    ASSERT_EQ(world.manager().contacts.size(), 1u);
    EXPECT_FLOAT_EQ(world.manager().contacts.front()->penetration, 32.0f);
}

TEST(ResolutionTest, OnlyBodyBIsPushedAlongTheNormal)
{
    // A static box with a lower shape kind is A, so the circle's body is B.
    PhysicsWorld world;
    world.add(wall({0, 0}));
    BodyPlan plan = body({0, 60}, {.velocity = {0, -100}, .restitution = 0});
    plan.shape = testsupport::Shape::Circle;
    GameObject& ball = world.add(plan);
    world.step(0.016f);
    const float penetration = 4.0f + 1.6f;
    // The circle falls to 58.4, is 5.6 deep and is pushed up 5.58, to 63.98.
    EXPECT_NEAR(transformOf(ball).position.y, 60.0f - 1.6f + penetration - 0.02f, 1e-4f);
    EXPECT_NEAR(bodyOf(ball).velocity.y, 0.0f, 1e-4f);
}

} // namespace
