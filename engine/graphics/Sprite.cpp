/*
 * Makes a sprite from the shared archetype text, registers it, then fills in its animation and
 * size.
 */
#include "engine/graphics/Sprite.h"

#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/ReadyMadeArchetypes.h"
#include "engine/objects/Archetype.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "engine/resources/ResourceManager.h"

namespace DEVizedu2::Objects {

Sprite* Sprite::create(const std::string& animationFile, float width, float height)
{
    if (!ObjectFactory::instance) {
        return nullptr;
    }
    std::shared_ptr<Archetype> archetype = ResourceManager::getArchetypeFromText(spriteArchetypeText);
    auto* sprite = new Sprite;
    // Registration comes before the lookups below, because the components come from the archetype.
    ObjectFactory::instance->registerObject(archetype, sprite, true);
    if (std::shared_ptr<Animation> animation = ResourceManager::get<Animation>(animationFile)) {
        if (auto* player = sprite->getComponent<AnimationComponent>()) {
            player->setAnimation(animation);
        }
    }
    if (auto* transform = sprite->getComponent<TransformComponent>()) {
        // The archetype's quad is one unit wide and high, so the scale is the size itself: 64 by
        // 32 gives {64, 32}.
        transform->scale = {width, height};
    }
    return sprite;
}

} // namespace DEVizedu2::Objects
