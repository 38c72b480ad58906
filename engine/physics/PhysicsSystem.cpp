#include "engine/physics/PhysicsSystem.h"

#include "engine/objects/IComponent.h"

namespace DEVizedu2 {

PhysicsSystem::PhysicsSystem()
    : ISystem(SystemType::Physics, static_cast<int>(ComponentType::Kinematics),
              static_cast<int>(ComponentType::Collider))
{
}

} // namespace DEVizedu2
