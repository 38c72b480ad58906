/*
 * Steps small worlds by known times and compares position, velocity and rotation with values
 * worked out by hand. Together the numbers fix the order inside a step: forces and gravity change
 * the velocity, the terminal limits cut it, the result moves the transform, and friction damps it
 * afterwards. A step given to the world hands its time straight to the physics, while a step of
 * the game first passes through the core's sub-steps. Most bodies have no collider, so contacts
 * cannot disturb the sums. The last tests cover the list of bodies and the reading of settings.
 */
#include "engine/physics/PhysicsSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/ColliderComponent.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/serialization/Serializer.h"
#include "tests/support/JsonText.h"
#include "tests/support/PhysicsWorld.h"

namespace {

using DEVizedu2::KinematicsProperties;
using DEVizedu2::PhysicsSystem;
using DEVizedu2::Vec2;
using testsupport::bodyOf;
using testsupport::PhysicsWorld;
using testsupport::transformOf;

// A free body, alone in the world, without a collider.
testsupport::BodyPlan freeBody(KinematicsProperties properties)
{
    // A body has gravity and a friction factor below 1 unless told otherwise, so tests of plain
    // motion pass hasGravity = false and friction = 1.
    return {.collider = false, .body = properties};
}

TEST(PhysicsSystemTest, AnUpdateIntegratesAtMostTheMaximumStepAndAZeroStepNothing)
{
    struct Case {
        float dt;
        float integrated;
    };
    // Both 0.02 and 1/60 (about 0.0167) are cut to 0.016, which moves the body 100 × 0.016 = 1.6.
    // A shorter step is used as it is, and a negative one counts as zero.
    for (const Case c : {Case{0.02f, 0.016f}, Case{1.0f / 60.0f, 0.016f}, Case{0.001f, 0.001f}, Case{0.0f, 0.0f},
                         Case{-0.5f, 0.0f}}) {
        PhysicsWorld world;
        auto& object = world.add(freeBody({.velocity = {100.0f, 0.0f}, .friction = 1.0f, .hasGravity = false}));
        world.step(c.dt);
        EXPECT_FLOAT_EQ(transformOf(object).position.x, 100.0f * c.integrated) << c.dt;
    }
}

TEST(PhysicsSystemTest, ABodyFallsUnderItsOwnGravityUntilItsTerminalSpeed)
{
    PhysicsWorld world;
    // The negative x limit means no limit, while y is held to 500. A mass other than 1 is needed
    // to show that it cancels out.
    auto& object = world.add(freeBody({.terminalVelocity = {-1.0f, 500.0f}, .mass = 3.0f}));
    // The body's own gravity is what counts: -1000 × 0.016 = -16, where the world's -1860 would
    // give -29.76.
    bodyOf(object).gravity = {0.0f, -1000.0f};
    world.step(0.016f);
    // Gravity is an acceleration: the mass cancels out.
    EXPECT_FLOAT_EQ(bodyOf(object).velocity.y, -16.0f);
    // The move uses the velocity already changed in this step, so the body falls in its very first
    // step.
    EXPECT_FLOAT_EQ(transformOf(object).position.y, -16.0f * 0.016f);
    // Each step adds 16, so 500 is reached after about 31 steps. The rest show that the speed
    // stays there.
    for (int i = 0; i < 100; ++i) {
        world.step(1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(bodyOf(object).velocity.y, -500.0f);
    EXPECT_FLOAT_EQ(bodyOf(object).velocity.x, 0.0f);
}

TEST(PhysicsSystemTest, TheCoresSubStepsEachIntegrateTheMaximumStepAndAPausedGameNothing)
{
    PhysicsWorld world;
    auto& object = world.add(freeBody({.velocity = {60.0f, 0.0f}, .friction = 1.0f, .hasGravity = false}));
    world.game().step(0.05f); // three sub-steps of 1/60 s
    // Each sub-step of 1/60 is itself cut to 0.016, so the body moves 2.88 and not the 3.0 that
    // 0.05 s would give.
    EXPECT_NEAR(transformOf(object).position.x, 3.0f * 60.0f * 0.016f, 1e-4f);
    world.game().core().paused = true;
    world.game().step(0.05f);
    EXPECT_NEAR(transformOf(object).position.x, 3.0f * 60.0f * 0.016f, 1e-4f);
}

TEST(PhysicsSystemTest, TerminalVelocityLimitsOnlyTheAxesWithAPositiveLimit)
{
    PhysicsWorld world;
    auto& unlimited = world.add(freeBody({.velocity = {5000.0f, -5000.0f}, .friction = 1.0f, .hasGravity = false}));
    // A limit applies to the size of the speed and keeps its sign: -5000 becomes -300. A limit of
    // 0 on y means none.
    auto& sideways = world.add(freeBody(
        {.velocity = {-5000.0f, -5000.0f}, .terminalVelocity = {300.0f, 0.0f}, .friction = 1.0f, .hasGravity = false}));
    world.step(0.016f);
    EXPECT_FLOAT_EQ(bodyOf(unlimited).velocity.x, 5000.0f);
    EXPECT_FLOAT_EQ(bodyOf(unlimited).velocity.y, -5000.0f);
    EXPECT_FLOAT_EQ(bodyOf(sideways).velocity.x, -300.0f);
    EXPECT_FLOAT_EQ(bodyOf(sideways).velocity.y, -5000.0f);
    // The limit is applied before the move, so the body goes 4.8 and not 80.
    EXPECT_FLOAT_EQ(transformOf(sideways).position.x, -300.0f * 0.016f);
}

TEST(PhysicsSystemTest, FrictionDampsTheHorizontalSpeedAfterTheMoveAndAForceActsForOneStep)
{
    PhysicsWorld world;
    auto& object = world.add(freeBody({.velocity = {100.0f, -50.0f}, .hasGravity = false}));
    world.step(0.016f);
    // The move still uses the full 100. Damping first would give 98 × 0.016 = 1.568.
    EXPECT_FLOAT_EQ(transformOf(object).position.x, 1.6f);
    // The default friction factor is 0.98 for each step, and it leaves the vertical speed alone.
    EXPECT_FLOAT_EQ(bodyOf(object).velocity.x, 98.0f);
    EXPECT_FLOAT_EQ(bodyOf(object).velocity.y, -50.0f);

    bodyOf(object).force = {0.0f, 1000.0f};
    bodyOf(object).torque = 10.0f;
    world.step(0.016f);
    // The force adds 1000 × 0.016 = 16 at the default mass.
    EXPECT_FLOAT_EQ(bodyOf(object).velocity.y, -50.0f + 16.0f);
    EXPECT_FLOAT_EQ(bodyOf(object).angularVelocity, 0.16f);
    // Rotation follows the same order as position: the new angular velocity of 0.16 is the one
    // that turns the body.
    EXPECT_FLOAT_EQ(transformOf(object).rotation, 0.16f * 0.016f);
    EXPECT_FLOAT_EQ(bodyOf(object).force.y, 0.0f);
    EXPECT_FLOAT_EQ(bodyOf(object).torque, 0.0f);
    // No force is set again, so an unchanged speed shows that the last one was used up.
    world.step(0.016f);
    EXPECT_FLOAT_EQ(bodyOf(object).velocity.y, -34.0f);
}

TEST(PhysicsSystemTest, AngularSpeedIsLimitedByAPositiveTerminalValue)
{
    PhysicsWorld world;
    auto& object = world.add(freeBody({.terminalAngularVelocity = 2.0f, .hasGravity = false}));
    bodyOf(object).torque = -1000.0f;
    world.step(0.016f);
    // Unlimited, the torque would give -1000 × 0.016 = -16. The limit cuts the size and keeps the
    // direction.
    EXPECT_FLOAT_EQ(bodyOf(object).angularVelocity, -2.0f);
}

TEST(PhysicsSystemTest, APausedUpdateMovesNothingAndPostsNothing)
{
    PhysicsWorld world;
    // At 40 apart the two boxes overlap from the start, so the first step is sure to make a
    // contact.
    auto& falling = world.add({.position = {0.0f, 40.0f}});
    world.add({.position = {0.0f, 0.0f}, .dynamic = false});
    world.step(0.016f);
    // Taking the event out here means that the later check for none concerns the paused step
    // alone.
    ASSERT_EQ(world.takeCollisions().size(), 1u);
    const Vec2 before = transformOf(falling).position;
    const Vec2 velocity = bodyOf(falling).velocity;
    world.step(0.0f);
    EXPECT_FLOAT_EQ(transformOf(falling).position.y, before.y);
    EXPECT_FLOAT_EQ(bodyOf(falling).velocity.y, velocity.y);
    EXPECT_TRUE(world.takeCollisions().empty());
    ASSERT_EQ(world.manager().contacts.size(), 1u);
    // The contact is neither dropped nor moved on to another state while no time passes.
    EXPECT_EQ(world.manager().contacts.front()->state, DEVizedu2::ContactState::Started);
}

TEST(PhysicsSystemTest, ADisabledSystemMovesNothing)
{
    PhysicsWorld world;
    auto& object = world.add(freeBody({.velocity = {100.0f, 0.0f}}));
    world.physics().enabled = false;
    world.step(0.016f);
    EXPECT_FLOAT_EQ(transformOf(object).position.x, 0.0f);
}

TEST(PhysicsSystemTest, BodiesJoinInOrderAndLeaveOnlyWhenListed)
{
    PhysicsWorld world;
    auto& first = world.add(freeBody({}));
    auto& second = world.add(freeBody({}));
    PhysicsSystem& physics = world.physics();
    EXPECT_EQ(physics.bodies, (DEVizedu2::MemberList<DEVizedu2::KinematicsComponent>{&bodyOf(first), &bodyOf(second)}));
    EXPECT_EQ(bodyOf(first).inList, 1);

    // The flag, not a search of the list, decides: at 0 the call does nothing although the body is
    // still listed. It has to be 1 again for the removal below to work.
    bodyOf(first).inList = 0;
    physics.removeBody(&bodyOf(first));
    EXPECT_EQ(physics.bodies.size(), 2u);
    bodyOf(first).inList = 1;
    physics.removeBody(&bodyOf(first));
    EXPECT_EQ(physics.bodies, (DEVizedu2::MemberList<DEVizedu2::KinematicsComponent>{&bodyOf(second)}));
    EXPECT_EQ(bodyOf(first).inList, 0);
    // A null component is accepted and changes nothing.
    physics.removeComponent(nullptr);
    // Removing an object from the world also takes its body off the list.
    world.remove(second);
    EXPECT_TRUE(physics.bodies.empty());
}

TEST(PhysicsSystemTest, TheSettingsFileGivesGravityYBuoyancyAndBothWaterFactors)
{
    PhysicsWorld world;
    PhysicsSystem& physics = world.physics();
    EXPECT_FLOAT_EQ(physics.settings.gravity.y, -1860.0f);
    EXPECT_FLOAT_EQ(physics.settings.buoyancy, 1860.0f);
    EXPECT_FLOAT_EQ(physics.settings.waterTopBuoyancyModifier, 0.5f); // a default even without the file
    EXPECT_FLOAT_EQ(physics.settings.penetrationSlop, 0.02f);
    EXPECT_FLOAT_EQ(physics.settings.buoyancyMaxPercentFromWaterSurface, 0.02f);

    // These two values differ from the defaults and have no key in the JSON below, so a reset
    // would not go unnoticed. "Gravity" is a single number and sets y alone.
    physics.settings.gravity.x = 7.0f;
    physics.settings.waterTopBuoyancyModifier = 3.0f;
    physics.settings.read(*testsupport::parseJson(R"({"Gravity": -900, "Buoyancy": 1200,
        "BouyancyMaxPercentFromWaterSurfaceToRapidlyDecelerate": 0.15})"));
    EXPECT_FLOAT_EQ(physics.settings.gravity.x, 7.0f);
    EXPECT_FLOAT_EQ(physics.settings.gravity.y, -900.0f);
    EXPECT_FLOAT_EQ(physics.settings.buoyancy, 1200.0f);
    EXPECT_FLOAT_EQ(physics.settings.waterTopBuoyancyModifier, 3.0f); // a missing key leaves the field
    EXPECT_FLOAT_EQ(physics.settings.buoyancyMaxPercentFromWaterSurface, 0.15f);
}

TEST(PhysicsSystemTest, InitialisingReadsTheGamesConfigurationFiles)
{
    PhysicsWorld world;
    world.game().start();
    const PhysicsSystem& physics = world.physics();
    EXPECT_FLOAT_EQ(physics.settings.gravity.y, -1860.0f);
    EXPECT_FLOAT_EQ(physics.settings.waterTopBuoyancyModifier, 0.5f);
    // Before start() this value is 0.02, so 0.15 proves that the file was read. The gravity is the
    // same either way and could not show it.
    EXPECT_FLOAT_EQ(physics.settings.buoyancyMaxPercentFromWaterSurface, 0.15f);
    EXPECT_EQ(physics.debugDraw.circleNumEdges, 12);
    EXPECT_FALSE(world.game().core().debugDraw);
}

} // namespace
