/*
 * Reads and changes an object's position, visibility and action list through its components, and
 * does nothing when the component is absent. Callers can therefore chain steps on objects that
 * failed to load without testing each one.
 */
#include "game/flow/worldmap/WorldMapObjects.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionComponent.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"

namespace ZarkinVask {

using namespace DEVizedu2;

Vec2 positionOf(GameObject* object)
{
    const TransformComponent* transform = transformOf(object);
    return transform ? transform->position : Vec2{};
}

void place(GameObject* object, Vec2 position)
{
    if (TransformComponent* transform = transformOf(object)) {
        transform->position = position;
    }
}

void setVisible(GameObject* object, bool visible)
{
    if (GraphicsComponent* graphics = graphicsOf(object)) {
        graphics->visible = visible;
    }
}

void addAction(GameObject* object, Action* action, int lane)
{
    auto* actions = object ? object->getComponent<ActionComponent>() : nullptr;
    if (actions) {
        actions->addAction(action, lane);
    } else {
        // Ownership of the action passes to addAction either way: with no list to hold it, it is
        // deleted here, so a caller must not use the pointer afterwards.
        delete action;
    }
}

} // namespace ZarkinVask
