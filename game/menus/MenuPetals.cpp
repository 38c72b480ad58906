#include "game/menus/MenuPetals.h"

#include "engine/graphics/particles/ParticleEmitter.h"
#include "engine/graphics/particles/ParticleManager.h"

namespace ZarkinVask {

namespace {

constexpr float CreditsHeadStart = 30.0f; // seconds the credits' petals are run ahead
constexpr float PetalDepth = 10000.0f;    // over everything

} // namespace

DEVizedu2::ParticleEmitter* createPetalEmitter()
{
    DEVizedu2::Particle petal;
    petal.color = {1.0f, 1.0f, 1.0f, 1.0f};
    petal.size = {1.0f, 1.0f};
    petal.position = {-1000.0f, 800.0f};
    petal.direction = {1.0f, 0.0f};
    petal.speed = 0.0f;
    petal.rotation = 0.0f;
    petal.angularVelocity = 0.0f;
    petal.age = 0.0f;
    petal.lifetime = -1.0f;
    return new DEVizedu2::ParticleEmitter(DEVizedu2::ParticleEffect::SakuraPetals, petal, PetalDepth, PetalTexture);
}

void addCreditsPetals()
{
    DEVizedu2::ParticleManager* particles = DEVizedu2::ParticleManager::current();
    if (!particles) {
        return;
    }
    particles->addEmitter(createPetalEmitter());
    particles->fastForward(CreditsHeadStart);
}

} // namespace ZarkinVask
