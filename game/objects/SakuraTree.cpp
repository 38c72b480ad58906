/*
 * Adds one petal emitter when the tree is initialised, with its point and depth derived from the
 * tree's transform; without a transform there are no petals and the pointer stays null.
 */
#include "game/objects/SakuraTree.h"

#include "engine/graphics/particles/EmitterPlacement.h"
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
    const TransformComponent* own = getComponent<TransformComponent>();
    if (!own) {
        return;
    }
    // A tree of 400 by 480 at (1000, 200) gives x = 1000 - (200 - 32) = 832 and y = 200 - 480 *
    // 0.125 = 140.
    const Vec2 petals = {own->position.x - (own->scale.x * 0.5f - PetalInset),
                         own->position.y - own->scale.y * PetalDrop};
    petalEmitter = addEmitter(ParticleEffect::SakuraPetalObject, particleTemplateAt(petals),
                              own->zOrder - PetalDepthStep, PetalTexture);
}

} // namespace ZarkinVask
