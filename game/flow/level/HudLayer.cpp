/*
 * Moves a picture from the graphics system's world drawables to its HUD drawables and gives
 * objects an action component; the level's fade-in uses both on its overlay.
 */
#include "game/flow/level/HudLayer.h"

#include "engine/actions/ActionComponent.h"
#include "engine/core/Core.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/objects/GameObject.h"

namespace ZarkinVask {

using namespace DEVizedu2;

void moveToHud(GameObject* object)
{
    GraphicsSystem* graphics = Core::system<GraphicsSystem>();
    auto* component = object ? object->getComponent<GraphicsComponent>() : nullptr;
    if (!graphics || !component) {
        return;
    }
    // Removed before it is added, so the component is not registered in both layers at once.
    graphics->removeComponent(component);
    graphics->addHudComponent(component);
    graphics->sortPending = true;
}

ActionComponent* attachActions(GameObject* object)
{
    if (!object) {
        return nullptr;
    }
    auto* actions = new ActionComponent;
    object->addComponent(actions);
    return actions;
}

} // namespace ZarkinVask
