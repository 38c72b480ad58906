#pragma once
// Pushes a touching solid pair apart: one impulse along the contact normal with the larger restitution of the
// two bodies, then a position correction of the penetration beyond the slop. One pass, no friction.

#include "engine/math/Vec2.h"

namespace DEVizedu2 {

class KinematicsComponent;
class TransformComponent;
struct Contact;
struct PhysicsSettings;

// Resolves a contact that is neither logic-only nor Ended, by which of its colliders' owners have bodies.
void resolveContact(Contact& contact, const PhysicsSettings& settings);

// Two bodies: the impulse shared by inverse mass; nothing when they already separate along n.
void applyImpulse(KinematicsComponent& a, KinematicsComponent& b, const Vec2& n);
void correctPositions(const KinematicsComponent& a, TransformComponent* transformA, const KinematicsComponent& b,
                      TransformComponent* transformB, const Vec2& n, float penetration, float slop);
// One body against something static; direction +1 for B (pushed along n), -1 for A (pushed against it).
void applyImpulseOneBody(KinematicsComponent& body, const Vec2& n, float direction);
void correctPositionOneBody(TransformComponent* transform, const Vec2& n, float penetration, float slop,
                            float direction);

} // namespace DEVizedu2
