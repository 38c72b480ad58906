/*
 * Checks how a body is read from JSON, cloned and written back. A section describes the whole
 * body, so a missing key means its default, and inverseMass is derived from the mass on reading. A
 * clone takes over the settings and velocity but not the forces, the torque or the list
 * membership, and it picks up gravity from the physics system.
 */
#include "engine/physics/KinematicsComponent.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/physics/PhysicsSystem.h"
#include "engine/serialization/Serializer.h"
#include "tests/support/JsonText.h"
#include "tests/support/PhysicsWorld.h"

namespace {

using DEVizedu2::KinematicsComponent;
using DEVizedu2::Serializer;
using DEVizedu2::Vec2;

void readInto(KinematicsComponent& body, const std::string& json)
{
    body.read(*testsupport::parseJson(json));
}

TEST(KinematicsComponentTest, ASectionResetsEveryMissingKeyToItsDefaultNotToThePreviousValue)
{
    KinematicsComponent body;
    // Sets all nine keys away from their defaults, so that any value the second read fails to
    // reset shows up.
    readInto(body, R"({"Velocity": {"x": 3, "y": 4}, "Mass": 5, "Restitution": 0.1, "Friction": 0.5,
                       "TerminalVelocity": {"x": 300, "y": 200}, "TerminalAngularVelocity": 2, "AngularVelocity": 1,
                       "FixedRotation": false, "HasGravity": false})");
    EXPECT_FLOAT_EQ(body.mass, 5.0f);
    // 1 / 5 = 0.2; it must be kept in step with mass.
    EXPECT_FLOAT_EQ(body.inverseMass, 0.2f);
    EXPECT_FALSE(body.hasGravity());

    readInto(body, R"({"Velocity": {"x": 7, "y": 8}})");
    EXPECT_FLOAT_EQ(body.velocity.x, 7.0f);
    EXPECT_FLOAT_EQ(body.velocity.y, 8.0f);
    EXPECT_FLOAT_EQ(body.angularVelocity, 0.0f);
    EXPECT_FLOAT_EQ(body.terminalVelocity.x, -1.0f);
    EXPECT_FLOAT_EQ(body.terminalVelocity.y, -1.0f);
    EXPECT_FLOAT_EQ(body.terminalAngularVelocity, -1.0f);
    EXPECT_FLOAT_EQ(body.mass, 1.0f);
    EXPECT_FLOAT_EQ(body.inverseMass, 1.0f);
    EXPECT_FLOAT_EQ(body.restitution, 0.5f);
    EXPECT_FLOAT_EQ(body.friction, 0.98f);
    // Comparing the whole value also catches a stray extra bit.
    EXPECT_EQ(body.flags, KinematicsComponent::FixedRotation | KinematicsComponent::HasGravity);
}

TEST(KinematicsComponentTest, ACopyStartsWithoutForcesOutOfTheListAndWithTheCurrentWorldGravity)
{
    testsupport::PhysicsWorld world;
    KinematicsComponent body;
    readInto(body, R"({"Mass": 2, "Velocity": {"x": 1, "y": 2}})");
    EXPECT_FLOAT_EQ(body.inverseMass, 0.5f);
    // Non-zero on purpose, so the zeros in the copy show a reset and not values that were never
    // set.
    body.force = {10.0f, 10.0f};
    body.torque = 3.0f;
    body.inList = 1;
    // Changed after the body was read, so the copy can only have this gravity by asking the
    // physics system at clone time.
    world.physics().settings.gravity = {5.0f, -100.0f};

    std::unique_ptr<KinematicsComponent> copy(body.clone());
    EXPECT_FLOAT_EQ(copy->mass, 2.0f);
    EXPECT_FLOAT_EQ(copy->inverseMass, 0.5f);
    EXPECT_FLOAT_EQ(copy->velocity.y, 2.0f);
    EXPECT_FLOAT_EQ(copy->force.x, 0.0f);
    EXPECT_FLOAT_EQ(copy->torque, 0.0f);
    EXPECT_EQ(copy->inList, 0);
    EXPECT_FLOAT_EQ(copy->gravity.x, 5.0f);
    EXPECT_FLOAT_EQ(copy->gravity.y, -100.0f);
}

TEST(KinematicsComponentTest, WritesTheNineKeysItReads)
{
    KinematicsComponent body;
    // Three keys are left out here, yet the check at the end expects them in the output: write
    // puts out defaults as well.
    readInto(body, R"({"Velocity": {"x": 3, "y": -4}, "TerminalVelocity": {"x": 300, "y": 0}, "Mass": 4,
                       "Restitution": 0, "Friction": 0.9, "FixedRotation": false})");
    Serializer writer(Serializer::WriteMode);
    writer.writer->begin(false);
    body.write(writer);
    std::ostringstream out;
    writer.writer->save(out);

    KinematicsComponent again;
    readInto(again, out.str());
    EXPECT_FLOAT_EQ(again.velocity.x, 3.0f);
    EXPECT_FLOAT_EQ(again.velocity.y, -4.0f);
    EXPECT_FLOAT_EQ(again.terminalVelocity.x, 300.0f);
    EXPECT_FLOAT_EQ(again.mass, 4.0f);
    // A written 0 must come back as 0; taken for a missing key it would turn into the default 0.5.
    EXPECT_FLOAT_EQ(again.restitution, 0.0f);
    EXPECT_FLOAT_EQ(again.friction, 0.9f);
    EXPECT_EQ(again.flags, KinematicsComponent::HasGravity);
    // The opening quote is part of the search, so "Velocity" is not found inside
    // "AngularVelocity".
    for (const char* key : {"Velocity", "AngularVelocity", "TerminalVelocity", "TerminalAngularVelocity", "Mass",
                            "Restitution", "Friction", "FixedRotation", "HasGravity"}) {
        EXPECT_NE(out.str().find(std::string("\"") + key + "\""), std::string::npos) << key;
    }
}

} // namespace
