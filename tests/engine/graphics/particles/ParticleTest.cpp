/*
 * Checks the arithmetic of a single particle on values set by hand, without an emitter: what init
 * takes over from a template, how a force changes the motion, and which matrix places the quad.
 * Velocity is held as a unit direction and a separate speed, so a force has to rebuild both.
 */
#include "engine/graphics/particles/Particle.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace DEVizedu2 {
namespace {

TEST(ParticleTest, InitCopiesTheLookAndMotionAndStartsAlive)
{
    Particle source;
    source.color = {0.1f, 0.2f, 0.3f, 0.4f};
    source.size = {5.0f, 6.0f};
    source.position = {7.0f, 8.0f};
    source.direction = {0.0f, 1.0f};
    source.speed = 9.0f;
    source.rotation = 1.5f;
    source.angularVelocity = -2.0f;
    source.age = 3.0f;      // the emitter's elapsed time: not a particle's
    source.lifetime = -1.0f; // the emitter's duration: not a particle's

    Particle particle;
    // A leftover age shows that init restarts a particle that has lived before.
    particle.age = 10.0f;
    particle.init(source, 4.0f);

    EXPECT_TRUE(particle.alive);
    EXPECT_EQ(particle.age, 0.0f);
    EXPECT_EQ(particle.lifetime, 4.0f);
    EXPECT_EQ(particle.color.b, 0.3f);
    EXPECT_EQ(particle.size.y, 6.0f);
    EXPECT_EQ(particle.position.x, 7.0f);
    EXPECT_EQ(particle.direction.y, 1.0f);
    EXPECT_EQ(particle.speed, 9.0f);
    EXPECT_EQ(particle.rotation, 1.5f);
    EXPECT_EQ(particle.angularVelocity, -2.0f);
}

TEST(ParticleTest, ApplyForceAddsToTheVelocityAndKeepsTheDirectionUnit)
{
    Particle particle;
    particle.direction = {1.0f, 0.0f};
    particle.speed = 30.0f;
    // (30, 0) + (0, 1) x 2400 x 1/60 = (30, 40).
    particle.applyForce({0.0f, 1.0f}, 2400.0f, 1.0f / 60.0f);
    EXPECT_NEAR(particle.speed, 50.0f, 1e-4f);
    EXPECT_NEAR(particle.direction.x, 0.6f, 1e-6f);
    EXPECT_NEAR(particle.direction.y, 0.8f, 1e-6f);
}

TEST(ParticleTest, ApplyForceThatStopsTheParticleKeepsItsDirection)
{
    Particle particle;
    particle.direction = {0.0f, -1.0f};
    particle.speed = 10.0f;
    // The force cancels the velocity exactly: (0, -10) + (0, 10) = (0, 0). A zero vector has no
    // direction and dividing by its length would give NaN, so the old direction has to stay.
    particle.applyForce({0.0f, 1.0f}, 10.0f, 1.0f);
    EXPECT_EQ(particle.speed, 0.0f);
    EXPECT_EQ(particle.direction.x, 0.0f);
    EXPECT_EQ(particle.direction.y, -1.0f);
}

TEST(ParticleTest, WorldMatrixScalesRotatesAndTranslates)
{
    Particle particle;
    particle.size = {4.0f, 4.0f};
    particle.position = {10.0f, -20.0f};
    particle.rotation = std::numbers::pi_v<float> / 2.0f;
    // Scale has to come first and translation last; rotating after the translation would swing the
    // particle around the world's origin.
    const Matrix4 matrix = particle.worldMatrix();

    // The quad's corner (0.5, 0) turned a quarter counter-clockwise: (0, 2) about the position.
    const std::array<float, 4> corner = std::array<float, 4>{0.5f, 0.0f, 0.0f, 1.0f} * matrix;
    EXPECT_NEAR(corner[0], 10.0f, 1e-5f);
    EXPECT_NEAR(corner[1], -18.0f, 1e-5f);

    // Without rotation the entries can be read directly: size on the diagonal, position in the
    // fourth row, since vectors multiply from the left.
    particle.rotation = 0.0f;
    const Matrix4 plain = particle.worldMatrix();
    EXPECT_EQ(plain.at(0, 0), 4.0f);
    EXPECT_EQ(plain.at(1, 1), 4.0f);
    EXPECT_EQ(plain.at(3, 0), 10.0f);
    EXPECT_EQ(plain.at(3, 1), -20.0f);
    EXPECT_EQ(plain.at(2, 2), 1.0f);
    EXPECT_EQ(plain.at(3, 3), 1.0f);
}

} // namespace
} // namespace DEVizedu2
