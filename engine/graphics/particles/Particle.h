#pragma once
// One particle of an emitter's pool: what it looks like, where it is, where it goes and how long it lives.

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vec2.h"

namespace DEVizedu2 {

struct Particle {
    Color color;
    Vec2 size;
    Vec2 position;
    Vec2 direction;              // unit length
    float speed = 0.0f;          // units per second
    float rotation = 0.0f;       // radians
    float angularVelocity = 0.0f; // radians per second
    float age = 0.0f;            // seconds
    float lifetime = 0.0f;       // seconds; 0 or less never expires
    bool alive = false;

    // Copies the template's colour, size, position, direction, speed, rotation and angular velocity; the
    // particle comes alive at age 0 with the given lifetime.
    void init(const Particle& particleTemplate, float lifetime);
    // Adds force x strength x dt to the velocity (direction x speed). A velocity of zero keeps the direction.
    void applyForce(const Vec2& force, float strength, float dt);
    // Rows (w cos, h sin, 0, 0), (-w sin, h cos, 0, 0), (0, 0, 1, 0), (x, y, 0, 1) for size (w, h),
    // the rotation and the position.
    [[nodiscard]] Matrix4 worldMatrix() const;
};

} // namespace DEVizedu2
