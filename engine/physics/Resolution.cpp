/*
 * Resolves one contact in a single pass, velocities first and then positions, for whichever of the
 * two colliders has a body. The normal points from A to B, so A is pushed against it and B along
 * it. A null collider, as on the B side of a tile contact, counts as having no body, and a contact
 * without any body changes nothing.
 */
#include "engine/physics/Resolution.h"

#include <algorithm>

#include "engine/objects/TransformComponent.h"
#include "engine/physics/ColliderComponent.h"
#include "engine/physics/Contact.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/physics/PhysicsSettings.h"

namespace DEVizedu2 {

namespace {

KinematicsComponent* bodyOf(const ColliderComponent* collider)
{
    return collider ? collider->body() : nullptr;
}

TransformComponent* transformOf(const ColliderComponent* collider)
{
    return collider ? collider->transform() : nullptr;
}

} // namespace

void applyImpulse(KinematicsComponent& a, KinematicsComponent& b, const Vec2& n)
{
    const float vn = (b.velocity - a.velocity).dot(n);
    if (vn > 0.0f) {
        return; // already separating
    }
    const float e = std::max(a.restitution, b.restitution);
    // The inverse masses must not both be zero, as their sum is the divisor. With vn = -4, e = 0.5
    // and both inverse masses 1, j is 3 and the relative speed along n becomes +2.
    const float j = -(1.0f + e) * vn / (a.inverseMass + b.inverseMass);
    a.velocity -= n * (j * a.inverseMass);
    b.velocity += n * (j * b.inverseMass);
}

void correctPositions(const KinematicsComponent& a, TransformComponent* transformA, const KinematicsComponent& b,
                      TransformComponent* transformB, const Vec2& n, float penetration, float slop)
{
    // Overlap up to the slop stays; the rest is shared by inverse mass. A depth of 0.5 with slop
    // 0.1 and inverse masses 3 and 1 moves A by 0.3 and B by 0.1.
    const float c = std::max(penetration - slop, 0.0f) / (a.inverseMass + b.inverseMass);
    if (transformA) {
        transformA->position -= n * (c * a.inverseMass);
    }
    if (transformB) {
        transformB->position += n * (c * b.inverseMass);
    }
}

void applyImpulseOneBody(KinematicsComponent& body, const Vec2& n, float direction)
{
    const float vn = n.dot(body.velocity) * direction;
    if (vn > 0.0f) {
        return;
    }
    // The inverse mass cancels out in the next line, so only speed and restitution decide:
    // velocity (0, -5) against n = (0, -1) with direction -1 and restitution 0 ends at (0, 0).
    const float j = -(1.0f + body.restitution) * vn / body.inverseMass;
    body.velocity += n * (direction * j * body.inverseMass);
}

void correctPositionOneBody(TransformComponent* transform, const Vec2& n, float penetration, float slop,
                            float direction)
{
    if (transform) {
        transform->position += n * (direction * std::max(penetration - slop, 0.0f));
    }
}

void resolveContact(Contact& contact, const PhysicsSettings& settings)
{
    KinematicsComponent* a = bodyOf(contact.colliderA);
    KinematicsComponent* b = bodyOf(contact.colliderB);
    const float slop = settings.penetrationSlop;
    if (a && b) {
        applyImpulse(*a, *b, contact.normal);
        correctPositions(*a, transformOf(contact.colliderA), *b, transformOf(contact.colliderB), contact.normal,
                         contact.penetration, slop);
    } else if (a) {
        // B is static or the tile map: A moves back against the normal, whatever its mass.
        applyImpulseOneBody(*a, contact.normal, -1.0f);
        correctPositionOneBody(transformOf(contact.colliderA), contact.normal, contact.penetration, slop, -1.0f);
    } else if (b) {
        applyImpulseOneBody(*b, contact.normal, 1.0f);
        correctPositionOneBody(transformOf(contact.colliderB), contact.normal, contact.penetration, slop, 1.0f);
    }
}

} // namespace DEVizedu2
