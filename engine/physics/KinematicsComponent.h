#pragma once
// A rigid body: velocity, the forces of one step, its own gravity, speed limits, mass, restitution and
// friction. The physics system moves the owner's transform by it.

#include "engine/math/Vec2.h"
#include "engine/objects/IComponent.h"

namespace DEVizedu2 {

// What setProperties applies; the defaults are those of a "Kinematics" section's missing keys.
struct KinematicsProperties {
    Vec2 velocity;
    float angularVelocity = 0.0f;
    Vec2 terminalVelocity{-1.0f, -1.0f};
    float terminalAngularVelocity = -1.0f;
    float mass = 1.0f;
    float restitution = 0.5f;
    float friction = 0.98f;
    bool fixedRotation = true;
    bool hasGravity = true;
};

class KinematicsComponent : public IComponent {
public:
    static constexpr ComponentType Type = ComponentType::Kinematics;

    // Bits of flags.
    enum Flags : unsigned {
        FixedRotation = 1, // read and written; the step ignores it
        HasGravity = 2,    // the body's gravity is added to its force every step
    };

    // A body with the section defaults.
    KinematicsComponent();
    // Applies the source's properties: no force, no torque, not in the body list, the current world gravity.
    KinematicsComponent(const KinematicsComponent& other);
    KinematicsComponent& operator=(const KinematicsComponent&) = delete;

    [[nodiscard]] KinematicsComponent* clone() const override;
    // Starts from the section defaults, not from the current values, reads the keys present and applies them.
    void read(Serializer& serializer) override;
    void write(Serializer& serializer) override;

    // Copies the properties; inverse mass = 1 / mass; force, torque and inList cleared; gravity copied from
    // the physics system's world gravity.
    void setProperties(const KinematicsProperties& properties);
    [[nodiscard]] KinematicsProperties properties() const;
    [[nodiscard]] bool hasGravity() const { return (flags & HasGravity) != 0; }
    // Sets or clears HasGravity: whether the body's gravity is added to its force every step.
    void setGravity(bool on) { flags = on ? flags | HasGravity : flags & ~static_cast<unsigned>(HasGravity); }

    Vec2 velocity;                 // units per second
    Vec2 force;                    // accumulated this step, cleared after it
    float angularVelocity = 0.0f;  // radians per second
    float torque = 0.0f;           // accumulated this step, cleared after it
    Vec2 gravity;                  // the body's own gravity; replaced by the water step
    Vec2 terminalVelocity;         // per-axis limit, applied only where > 0
    float terminalAngularVelocity = 0.0f; // applied only when > 0
    float mass = 1.0f;
    float inverseMass = 1.0f;
    float restitution = 0.0f;      // a contact uses the larger value of its two bodies
    float friction = 0.0f;         // factor on the horizontal velocity after every step
    unsigned flags = 0;            // Flags
    int inList = 0;                // 1 while the body is in PhysicsSystem::bodies
};

} // namespace DEVizedu2
