/*
 * Sets up owners and emitters for particle tests on a running core, whose factory and resource
 * manager make the owners. A pool is filled by putting a huge time in the emitter's spawn
 * accumulator and updating with dt 0, so spawns are due while no time passes for the particles.
 */
#include "tests/support/ParticleFixtures.h"

#include <string>

#include "engine/graphics/particles/EmitterPlacement.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/resources/ResourceManager.h"

namespace testsupport {
namespace {

const std::string OwnerArchetypeText = R"({ "Transform" : {} })";

// More seconds than any preset needs to fill its pool.
constexpr float PlentyOfTime = 1.0e6f;

} // namespace

DEVizedu2::Particle whiteTemplate(DEVizedu2::Vec2 position)
{
    return DEVizedu2::Particle::templateAt(position);
}

// The archetype text brings the transform, so only the body is added by hand; without a body the
// velocity goes unused.
DEVizedu2::GameObject& addOwner(DEVizedu2::Vec2 position, DEVizedu2::Vec2 velocity, bool withBody)
{
    using namespace DEVizedu2;
    auto* object = ObjectFactory::instance->registerObject(ResourceManager::getArchetypeFromText(OwnerArchetypeText),
                                                           new GameObject);
    object->getComponent<TransformComponent>()->position = position;
    if (withBody) {
        auto* body = new KinematicsComponent;
        body->velocity = velocity;
        object->addComponent(body);
    }
    return *object;
}

void spawnFullPool(DEVizedu2::ParticleEmitter& emitter)
{
    emitter.spawnAccumulator = PlentyOfTime;
    emitter.update(0.0f);
}

} // namespace testsupport
