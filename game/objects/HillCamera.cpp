/*
 * Turns the start and end of the player's contact into camera control on the running level: the
 * start passes the three constants of the view, the end only clears the level's override flag.
 * Contacts with other bodies are dropped first, and without a running level both events do
 * nothing.
 */
#include "game/objects/HillCamera.h"

#include "engine/graphics/GraphicsComponent.h"
#include "engine/objects/TypeRegistry.h"
#include "engine/physics/CollisionEvent.h"
#include "game/flow/level/Level.h"
#include "game/objects/PlayerContact.h"

namespace ZarkinVask {

using namespace DEVizedu2;

namespace {

const TypeRegistration<HillCamera> registration("HillCamera");

} // namespace

HillCamera::HillCamera()
{
    connect(CollisionStartEvent, EventHandler(this, &HillCamera::onCollisionStart));
    connect(CollisionEndEvent, EventHandler(this, &HillCamera::onCollisionEnd));
}

void HillCamera::initialize()
{
    if (auto* graphics = getComponent<GraphicsComponent>()) {
        graphics->visible = false;
    }
}

void HillCamera::onCollisionStart(const Event* event)
{
    if (!isPlayerContact(*this, event)) {
        return;
    }
    if (Levels::Level* level = Levels::Level::current()) {
        level->focusCamera(FocusX, FocusY, FocusZoom);
    }
}

void HillCamera::onCollisionEnd(const Event* event)
{
    if (!isPlayerContact(*this, event)) {
        return;
    }
    if (Levels::Level* level = Levels::Level::current()) {
        // The focus values are not undone here; dropping the flag is what ends the fixed view.
        level->cameraOverride = false;
    }
}

} // namespace ZarkinVask
