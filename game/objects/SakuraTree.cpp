#include "game/objects/SakuraTree.h"

#include "engine/graphics/particles/ParticleManager.h"
#include "engine/objects/TransformComponent.h"
#include "engine/objects/TypeRegistry.h"

namespace ZarkinVask {

using namespace DEVizedu2;

namespace {

const TypeRegistration<SakuraTree> registration("SakuraTree");

constexpr const char* PetalTexture = "Resources/Particles/Sakura_Petal_01.png";

} // namespace

void SakuraTree::initialize()
{
    addPetalEmitter();
}

void SakuraTree::addPetalEmitter()
{
    ParticleManager* particles = ParticleManager::current();
    const TransformComponent* own = getComponent<TransformComponent>();
    if (!particles || !own) {
        return;
    }
    Particle petal;
    petal.color = {1.0f, 1.0f, 1.0f, 1.0f};
    petal.size = {1.0f, 1.0f};
    petal.position = {own->position.x - (own->scale.x * 0.5f - PetalInset), own->position.y - own->scale.y * PetalDrop};
    petal.direction = {1.0f, 0.0f};
    petal.speed = 0.0f;
    petal.rotation = 0.0f;
    petal.angularVelocity = 0.0f;
    petal.age = 0.0f;
    petal.lifetime = -1.0f;
    petalEmitter = new ParticleEmitter(ParticleEffect::SakuraPetalObject, petal, own->zOrder - PetalDepthStep, PetalTexture);
    particles->addEmitter(petalEmitter);
}

} // namespace ZarkinVask
