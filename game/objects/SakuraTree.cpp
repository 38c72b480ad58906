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
    const Particle petal = Particle::templateAt(
        {own->position.x - (own->scale.x * 0.5f - PetalInset), own->position.y - own->scale.y * PetalDrop});
    petalEmitter = new ParticleEmitter(ParticleEffect::SakuraPetalObject, petal, own->zOrder - PetalDepthStep, PetalTexture);
    particles->addEmitter(petalEmitter);
}

} // namespace ZarkinVask
