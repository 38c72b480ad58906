/*
 * Builds an emitter of sakura petals and, for the credits, hands a fresh one to the current
 * particle manager with a head start.
 */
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
    const DEVizedu2::Particle petal = DEVizedu2::Particle::templateAt({-1000.0f, 800.0f});
    return new DEVizedu2::ParticleEmitter(DEVizedu2::ParticleEffect::SakuraPetals, petal, PetalDepth, PetalTexture);
}

void addCreditsPetals()
{
    // Checked before an emitter is built, since without a manager nothing would take over the raw
    // pointer.
    DEVizedu2::ParticleManager* particles = DEVizedu2::ParticleManager::current();
    if (!particles) {
        return;
    }
    particles->addEmitter(createPetalEmitter());
    particles->fastForward(CreditsHeadStart);
}

} // namespace ZarkinVask
