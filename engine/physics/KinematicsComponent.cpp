/*
 * Creates, copies, loads and saves rigid bodies, and registers the "Kinematics" section through
 * which archetypes and level instances do so. Construction, copying and reading all end in
 * setProperties, which derives the inverse mass and flags, clears the forces and takes the world
 * gravity. KinematicsProperties carries the values between them, so state belonging to a single
 * step is never copied or saved.
 */
#include "engine/physics/KinematicsComponent.h"

#include "engine/core/Core.h"
#include "engine/objects/ArchetypeSections.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/serialization/Serializer.h"
#include "engine/serialization/Vec2Json.h"

namespace DEVizedu2 {

namespace {

IComponent* createKinematics()
{
    return new KinematicsComponent;
}

// A level instance's section replaces the body's properties; the body leaves the physics system while it is
// re-read and joins it again afterwards.
void overrideKinematics(IComponent& component, Serializer& serializer)
{
    PhysicsSystem* physics = Core::system<PhysicsSystem>();
    if (physics) {
        // Has to precede the read, because setProperties clears inList while the system would
        // still hold the body.
        physics->removeComponent(&component);
    }
    component.read(serializer);
    if (physics) {
        physics->addComponent(&component);
    }
}

// Exists only for its initializer, which installs the section during static initialization.
[[maybe_unused]] const bool sectionInstalled = ArchetypeSections::install(
    "Kinematics", {ComponentType::Kinematics, &createKinematics, &overrideKinematics});

} // namespace

KinematicsComponent::KinematicsComponent() : IComponent(Type)
{
    // The section defaults differ from the field initializers: restitution becomes 0.5 and
    // friction 0.98, where the fields start at 0.
    setProperties(KinematicsProperties{});
}

KinematicsComponent::KinematicsComponent(const KinematicsComponent& other) : IComponent(other)
{
    // A copy belongs to no object until it is attached to one.
    owner = nullptr;
    ownerId = 0;
    // Going through the properties leaves behind any gravity the source was given on its own, as
    // well as its forces.
    setProperties(other.properties());
}

KinematicsComponent* KinematicsComponent::clone() const
{
    return new KinematicsComponent(*this);
}

// Leaves out inverse mass, force, torque and gravity, which setProperties derives or resets.
KinematicsProperties KinematicsComponent::properties() const
{
    KinematicsProperties result;
    result.velocity = velocity;
    result.angularVelocity = angularVelocity;
    result.terminalVelocity = terminalVelocity;
    result.terminalAngularVelocity = terminalAngularVelocity;
    result.mass = mass;
    result.restitution = restitution;
    result.friction = friction;
    result.fixedRotation = (flags & FixedRotation) != 0;
    result.hasGravity = (flags & HasGravity) != 0;
    return result;
}

void KinematicsComponent::setProperties(const KinematicsProperties& properties)
{
    velocity = properties.velocity;
    angularVelocity = properties.angularVelocity;
    terminalVelocity = properties.terminalVelocity;
    terminalAngularVelocity = properties.terminalAngularVelocity;
    mass = properties.mass;
    // Kept in step with mass, 4 giving 0.25, so mass must not be 0 and code that changes it must
    // update this as well.
    inverseMass = 1.0f / properties.mass;
    restitution = properties.restitution;
    friction = properties.friction;
    // Rebuilds the whole word, so an earlier setGravity is overwritten; both options on give 3.
    flags = (properties.fixedRotation ? FixedRotation : 0u) | (properties.hasGravity ? HasGravity : 0u);
    force = {};
    torque = 0.0f;
    // The gravity is copied at this moment, so a later change to the settings does not reach the
    // body through here. With no physics system the default settings supply it.
    if (const PhysicsSystem* physics = Core::system<PhysicsSystem>()) {
        gravity = physics->settings.gravity;
    } else {
        gravity = PhysicsSettings{}.gravity;
    }
    // Only the mark is cleared, not the system's list, so a listed body must be removed first, as
    // overrideKinematics does.
    inList = 0;
}

void KinematicsComponent::read(Serializer& serializer)
{
    if (!serializer.reader) {
        return;
    }
    VirtualReader& reader = *serializer.reader;
    // A section holding only "Mass" therefore also puts velocity back to zero and friction to
    // 0.98, whatever the archetype had set.
    KinematicsProperties read;
    readVec2(reader, "Velocity", read.velocity);
    reader.read("AngularVelocity", read.angularVelocity);
    readVec2(reader, "TerminalVelocity", read.terminalVelocity);
    reader.read("TerminalAngularVelocity", read.terminalAngularVelocity);
    reader.read("Mass", read.mass);
    reader.read("Restitution", read.restitution);
    reader.read("Friction", read.friction);
    reader.read("FixedRotation", read.fixedRotation);
    reader.read("HasGravity", read.hasGravity);
    setProperties(read);
}

void KinematicsComponent::write(Serializer& serializer)
{
    if (!serializer.writer) {
        return;
    }
    VirtualWriter& writer = *serializer.writer;
    // Uses the same keys as read, so a written body reads back with equal properties; its current
    // force, torque and gravity are not stored.
    writeVec2(writer, "Velocity", velocity);
    writer.write("AngularVelocity", static_cast<double>(angularVelocity));
    writeVec2(writer, "TerminalVelocity", terminalVelocity);
    writer.write("TerminalAngularVelocity", static_cast<double>(terminalAngularVelocity));
    writer.write("Mass", static_cast<double>(mass));
    writer.write("Restitution", static_cast<double>(restitution));
    writer.write("Friction", static_cast<double>(friction));
    writer.write("FixedRotation", (flags & FixedRotation) != 0);
    writer.write("HasGravity", (flags & HasGravity) != 0);
}

} // namespace DEVizedu2
