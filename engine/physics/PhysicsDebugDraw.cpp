// The physics system's debug drawing into the graphics system's line buffer.

#include "engine/physics/PhysicsSystem.h"

namespace DEVizedu2 {

void PhysicsSystem::drawDebug() {}
void PhysicsSystem::drawKinematics(const KinematicsComponent&) {}
void PhysicsSystem::drawCollider(const ColliderComponent&) {}
void PhysicsSystem::drawContact(const Contact&) {}
void PhysicsSystem::drawRay(const Ray&, const RayResult&) {}

} // namespace DEVizedu2
