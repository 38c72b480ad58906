/*
 * Holds the state changes of a single particle: starting from a template, taking a push, and
 * turning size, rotation and position into a matrix.
 */
#include "engine/graphics/particles/Particle.h"

#include <cmath>

namespace DEVizedu2 {

void Particle::init(const Particle& particleTemplate, float lifetime)
{
    color = particleTemplate.color;
    size = particleTemplate.size;
    position = particleTemplate.position;
    direction = particleTemplate.direction;
    speed = particleTemplate.speed;
    rotation = particleTemplate.rotation;
    angularVelocity = particleTemplate.angularVelocity;
    alive = true;
    age = 0.0f;
    this->lifetime = lifetime;
}

void Particle::applyForce(const Vec2& force, float strength, float dt)
{
    // Direction (1, 0) at speed 3, pushed by (0, 1) x 8 for 0.5 s, gives velocity (3, 4): speed 5,
    // direction (0.6, 0.8).
    const Vec2 velocity = direction * speed + force * (strength * dt);
    speed = velocity.length();
    if (speed != 0.0f) {
        direction = velocity / speed;
    }
}

Matrix4 Particle::worldMatrix() const
{
    const float c = std::cos(rotation);
    const float s = std::sin(rotation);
    // Entries not set below keep their defaults, so this relies on Matrix4 starting as the
    // identity.
    Matrix4 matrix;
    matrix.at(0, 0) = size.x * c;
    matrix.at(0, 1) = size.y * s;
    matrix.at(1, 0) = -size.x * s;
    matrix.at(1, 1) = size.y * c;
    matrix.at(3, 0) = position.x;
    matrix.at(3, 1) = position.y;
    return matrix;
}

} // namespace DEVizedu2
