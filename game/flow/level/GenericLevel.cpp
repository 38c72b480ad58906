/*
 * Adds a camera that follows the player and an opening fade from black to the plain level. load
 * fetches the graphics system's camera and the other methods work through that pointer, so it has
 * to run before initialize places the camera. Each update moves the camera first and runs the base
 * level's update second, which then hands on the zoom the camera was fitted to.
 */
#include "game/flow/level/GenericLevel.h"

#include "engine/actions/ActionComponent.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/ScriptActions.h"
#include "engine/core/Core.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/objects/TransformComponent.h"
#include "game/flow/level/HudLayer.h"
#include "game/flow/level/LevelCamera.h"
#include "game/flow/level/LevelPlayer.h"

namespace ZarkinVask::Levels {

using namespace DEVizedu2;

namespace {

// The black overlay the level fades in from: over the whole screen and every HUD picture.
constexpr const char* OverlayTexture = "Resources/Stretch.png";
constexpr float OverlayWidth = 1300.0f;
constexpr float OverlayHeight = 800.0f;
constexpr float OverlayDepth = 200.0f;
constexpr float FadeInDelay = 0.1f;
constexpr float FadeInTime = 2.0f;

} // namespace

GenericLevel::GenericLevel(const std::string& levelFile) : Level(levelFile) {}

void GenericLevel::load()
{
    GraphicsSystem* graphics = Core::system<GraphicsSystem>();
    camera = graphics ? graphics->camera : nullptr;
}

void GenericLevel::initialize()
{
    // Has to come first: it reads the level file, which places the player the camera is put on.
    Level::initialize();

    // Puts the camera straight on the player, so the follow does not start with a sweep from
    // wherever the previous state left it. The bounds are not applied here; the first updateCamera
    // does that.
    if (camera && levelPlayer()) {
        const Vec2 start = playerPosition();
        camera->x = start.x;
        camera->y = start.y;
    }

    Objects::TexturedNode* overlay = Objects::TexturedNode::create(OverlayTexture, OverlayWidth, OverlayHeight, true);
    if (!overlay) {
        return;
    }
    ActionComponent* actions = attachActions(overlay);
    if (auto* transform = overlay->getComponent<TransformComponent>()) {
        transform->zOrder = OverlayDepth;
    }
    if (auto* graphics = overlay->getComponent<GraphicsComponent>()) {
        graphics->color = {0.0f, 0.0f, 0.0f, 1.0f};
    }
    moveToHud(overlay);
    // Both actions share lane 0 with the wait queued first, so the screen stays black for 0.1
    // seconds and is clear after about 2.1.
    actions->addAction(new Wait(FadeInDelay, true), 0);
    actions->addAction(new FadeOut(overlay, FadeInTime, true), 0);
}

void GenericLevel::update(float dt)
{
    if (levelPlayer() && !paused) {
        updateCamera();
    }
    Level::update(dt);
}

void GenericLevel::updateCamera()
{
    if (!camera) {
        return;
    }
    const Vec2 target = cameraOverride ? overrideTarget : playerPosition();
    Vec2 position = cameraStepToward({camera->x, camera->y}, target, cameraOverride);
    // Fitted at the zoom this update hands to the graphics system, which draws with it: the previous update's
    // zoom would let a widening view show past the area's edges while the zoom tweens.
    if (hasCameraBounds) {
        position = keepCameraInBounds(position, cameraUpperLeft, cameraLowerRight, currentZoom);
    }
    camera->x = position.x;
    camera->y = position.y;
}

void GenericLevel::free()
{
    // The base level's free does not touch particle emitters, so they are removed here; otherwise
    // they would carry on into the next state.
    Level::free();
    if (ParticleManager* particles = ParticleManager::current()) {
        particles->removeAllEmitters();
    }
}

} // namespace ZarkinVask::Levels
