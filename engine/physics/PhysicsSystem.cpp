/*
 * Advances the world one step per update: gathered forces become velocity, velocity becomes
 * position, the collision manager works on the moved transforms, and its contacts go out as
 * events. Components enter through addComponent, which sorts them by class into the body list or
 * the collision manager, and have to leave through removeComponent, because the body list does not
 * own what it points to. Force and torque added between steps are spent by integrate and cleared
 * there.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Core.h"
#include "engine/core/EventAggregator.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/ColliderComponent.h"
#include "engine/physics/CollisionEvent.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/physics/Ray.h"
#include "engine/serialization/GameSettings.h"
#include "engine/serialization/Serializer.h"

namespace DEVizedu2 {

namespace {

constexpr const char* DebugDrawFile = "Resources/Config/DebugDraw.cfg";

// Parses the file and hands it to read; a file that does not open is skipped.
template <class Read>
void readConfig(const char* file, Read read)
{
    // The file object lives only for this call, so read must be done with the serializer when it
    // returns.
    JsonFile in(file);
    if (in.opened()) {
        read(in.serializer());
    }
}

// Velocity limit on one axis; a limit of 0 or less limits nothing.
float limited(float value, float limit)
{
    // With a limit of 10, -12 becomes -10 and 7 stays 7; with a limit of 0, -12 passes unchanged.
    if (limit > 0.0f && std::fabs(value) > limit) {
        return value < 0.0f ? -limit : limit;
    }
    return value;
}

} // namespace

PhysicsSystem::PhysicsSystem()
    : ISystem(Type, static_cast<int>(ComponentType::Kinematics),
              static_cast<int>(ComponentType::Collider))
{
    connect("con_ddraw", EventHandler(this, &PhysicsSystem::onDebugDrawCommand));
    connect("con_phys", EventHandler(this, &PhysicsSystem::onPhysicsCommand));

    // Each layer is added before a setLayersCollide call names it, so this order has to be kept
    // when layers are added.
    collisionManager.addLayer("World", true);
    collisionManager.addLayer("Player", true);
    collisionManager.addLayer("Objects", true);
    collisionManager.addLayer("Ghost", false);
    collisionManager.setLayersCollide("Ghost", "Ghost", false);
    collisionManager.addLayer("Trigger", false);
    collisionManager.setLayersCollide("Trigger", "Trigger", false);
    collisionManager.setLayersCollide("Trigger", "World", false);
}

PhysicsSystem::~PhysicsSystem()
{
    collisionManager.clearContacts();
    bodies.clear();
}

void PhysicsSystem::initialize()
{
    readConfig(DebugDrawFile, [this](Serializer& serializer) { debugDraw.read(serializer); });
    readConfig(GameSettingsFile, [this](Serializer& serializer) { settings.read(serializer); });
}

void PhysicsSystem::update(float dt)
{
    if (dt > 0.0f && enabled) {
        // The order matters: collisions are tested at the new positions, and events report the
        // contacts of this same step. A 0.05 s frame moves bodies by 0.016 s only, so slow frames
        // slow the world down instead of making bodies jump far.
        integrate(std::min(dt, maxStep));
        collisionManager.update(settings);
        postCollisionEvents();
    }
    if (debugDraw.debugDrawEnabled) {
        drawDebug();
    }
}

void PhysicsSystem::addComponent(IComponent* component)
{
    // By class rather than by type id alone: only the physics components can be moved or collided.
    if (auto* body = dynamic_cast<KinematicsComponent*>(component)) {
        bodies.push_back(body);
        // removeBody relies on this flag to tell whether a search is needed.
        body->inList = 1;
    } else if (auto* collider = dynamic_cast<ColliderComponent*>(component)) {
        collisionManager.addCollider(collider);
    }
}

void PhysicsSystem::removeComponent(IComponent* component)
{
    if (auto* body = dynamic_cast<KinematicsComponent*>(component)) {
        removeBody(body);
    } else if (auto* collider = dynamic_cast<ColliderComponent*>(component)) {
        // Contacts are ended while the collider is still registered, before the manager lets go of
        // it.
        collider->endContacts();
        collisionManager.removeCollider(collider);
    }
}

void PhysicsSystem::removeBody(KinematicsComponent* body)
{
    // Null, a body never added and a second removal all end here without effect.
    if (!body || !body->inList) {
        return;
    }
    const auto found = std::find(bodies.begin(), bodies.end(), body);
    if (found != bodies.end()) {
        bodies.erase(found);
    }
    body->inList = 0;
}

// Velocity is updated before position, so the move uses the new velocity. With gravity -1860, mass
// 2, inverse mass 0.5 and h 0.016, velocity changes by -29.76 and a body at rest moves by about
// -0.476.
void PhysicsSystem::integrate(float h)
{
    for (KinematicsComponent* body : bodies) {
        if (body->hasGravity()) {
            // Multiplying by the mass cancels the inverse mass below, so heavy and light bodies
            // fall alike. An inverse mass of 0 keeps forces from moving a body.
            body->force += body->gravity * body->mass;
        }
        body->velocity.x += body->force.x * body->inverseMass * h;
        body->velocity.y += body->force.y * body->inverseMass * h;
        // Each axis is capped separately and before the move, so a step cannot exceed the limit
        // times h on that axis.
        body->velocity.x = limited(body->velocity.x, body->terminalVelocity.x);
        body->velocity.y = limited(body->velocity.y, body->terminalVelocity.y);
        TransformComponent* transform = body->owner ? body->owner->getComponent<TransformComponent>() : nullptr;
        if (transform) {
            transform->position += body->velocity * h;
        }
        // Without this the same force would be applied again in the next step.
        body->force = {};
        // Friction damps the horizontal speed once the position has moved.
        body->velocity.x *= body->friction;
        // Rotation uses the inverse mass as well; there is no separate inertia.
        body->angularVelocity += body->torque * body->inverseMass * h;
        body->angularVelocity = limited(body->angularVelocity, body->terminalAngularVelocity);
        if (transform) {
            transform->rotation += body->angularVelocity * h;
        }
        body->torque = 0.0f;
    }
}

void PhysicsSystem::castRay(const Ray& ray, RayResult& result)
{
    collisionManager.castRay(ray, result);
    // Comes after the cast because it draws from the finished result.
    drawRay(ray, result);
}

void PhysicsSystem::postCollisionEvents()
{
    for (const auto& contact : collisionManager.contacts) {
        // The end event is the default, so any state other than Started or Continued is reported
        // as an end. Contacts marked logicOnly are posted too, although they are not drawn.
        const char* name = CollisionEndEvent;
        if (contact->state == ContactState::Started) {
            name = CollisionStartEvent;
        } else if (contact->state == ContactState::Continued) {
            name = CollisionContinuedEvent;
        }
        postEvent(new CollisionEvent(name, this, contact->objectIdA, contact->objectIdB, contact->normal,
                                     contact->penetration));
    }
}

} // namespace DEVizedu2
