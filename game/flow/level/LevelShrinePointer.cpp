// Extends Level (Level.h).
// The shrine pointer: an arrow and a shrine icon that circle the player (or the screen centre on the HUD) and
// point toward the level's shrine once enough collectables are gathered, faded out while the shrine is in view.

#include <cmath>
#include <numbers>

#include "engine/actions/ActionComponent.h"
#include "engine/actions/Easing.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/TransformComponent.h"
#include "game/flow/level/HudLayer.h"
#include "game/flow/level/Level.h"
#include "game/flow/level/LevelPlayer.h"

namespace ZarkinVask::Levels {

using namespace DEVizedu2;

namespace {

constexpr const char* PointerIconTexture = "Resources/Textures/ShrinePointer.png";
constexpr const char* PointerArrowTexture = "Resources/Textures/Pointer.png";
constexpr float PointerIconSize = 32.0f;
constexpr float PointerArrowWidth = 32.0f;
constexpr float PointerArrowHeight = 64.0f;
constexpr float PointerHudDepth = -1.0f;

// Fades of the pointer share one lane, so a new fade has to clear the list first if an older one
// may still be running.
constexpr int FadeLane = 0;
constexpr float FadeRate = 2.0f;
constexpr float FirstFadeInTime = 1.2f;
constexpr float ViewFadeTime = 0.6f;

// The arrow circles farther out than the icon, so along the same direction the icon sits between
// the centre and the arrow.
constexpr float ArrowRadius = 155.0f;
constexpr float IconRadius = 110.0f;

GraphicsComponent* pictureOf(GameObject* object)
{
    return object ? object->getComponent<GraphicsComponent>() : nullptr;
}

ActionComponent* actionsOf(GameObject* object)
{
    return object ? object->getComponent<ActionComponent>() : nullptr;
}

Vec2 positionOf(GameObject* object)
{
    const auto* place = object ? object->getComponent<TransformComponent>() : nullptr;
    return place ? place->position : Vec2{};
}

// Eases a fade in or out on the node's action list. A null node, or one without an action
// component, is left as it is. clearFirst drops whatever is still queued, so that a half-finished
// fade does not run against the new one.
void startFade(GameObject* node, bool fadeIn, float seconds, bool clearFirst)
{
    ActionComponent* actions = actionsOf(node);
    if (!actions) {
        return;
    }
    if (clearFirst) {
        actions->clear();
    }
    IntervalAction* fade = fadeIn ? static_cast<IntervalAction*>(new FadeIn(node, seconds, true))
                                  : static_cast<IntervalAction*>(new FadeOut(node, seconds, true));
    actions->addAction(new EaseOut(fade, FadeRate), FadeLane);
}

} // namespace

// Makes both nodes and hides them; updateShrinePointer shows them later. The action components
// attached here are what startFade needs, without them the nodes would never fade. With
// pointerInHud both also move to the HUD layer and get a depth of their own.
void Level::setUpShrinePointer()
{
    pointerIcon = Objects::TexturedNode::create(PointerIconTexture, PointerIconSize, PointerIconSize, true);
    pointerArrow = Objects::TexturedNode::create(PointerArrowTexture, PointerArrowWidth, PointerArrowHeight, true);
    for (GameObject* node : {static_cast<GameObject*>(pointerIcon), static_cast<GameObject*>(pointerArrow)}) {
        attachActions(node);
        if (GraphicsComponent* picture = pictureOf(node)) {
            picture->visible = false;
        }
    }
    if (!pointerInHud) {
        return;
    }
    for (GameObject* node : {static_cast<GameObject*>(pointerIcon), static_cast<GameObject*>(pointerArrow)}) {
        moveToHud(node);
        if (auto* place = node ? node->getComponent<TransformComponent>() : nullptr) {
            place->zOrder = PointerHudDepth;
        }
    }
}

void Level::updateShrinePointer()
{
    // pointerShown is set once and not reset here, so the pointer stays in use even if the count
    // later drops. Without a HUD there is no count to test and the pointer stays hidden.
    if (!pointerShown) {
        if (hud && hud->scoreCounter.count >= collectablesNeeded) {
            pointerShown = true;
            for (GameObject* node : {static_cast<GameObject*>(pointerArrow), static_cast<GameObject*>(pointerIcon)}) {
                if (GraphicsComponent* picture = pictureOf(node)) {
                    picture->visible = true;
                    // Alpha starts at 0 because the nodes become visible before they have been
                    // placed: this branch returns, and the first placement happens in the next
                    // update.
                    picture->color.a = 0.0f;
                }
                startFade(node, true, FirstFadeInTime, false);
            }
        }
        return;
    }

    const Vec2 target = positionOf(shrine);
    const Vec2 player = playerPosition();
    // The direction is taken between world positions even when the pointer is drawn on the HUD.
    // Without a shrine positionOf gives (0, 0), and the pointer aims at the origin.
    const float angle = std::atan2(target.y - player.y, target.x - player.x);
    if (auto* arrow = pointerArrow ? pointerArrow->getComponent<TransformComponent>() : nullptr) {
        // The quarter turn is taken off because the arrow picture points up at rotation 0. A
        // shrine straight above gives an angle of pi/2 and rotation 0; one straight to the right
        // gives angle 0 and rotation -pi/2.
        arrow->rotation = angle - std::numbers::pi_v<float> / 2.0f;
    }

    const bool inView = isOnScreen(target.x, target.y);
    // Fades start only when the shrine enters or leaves the view. Starting one on each update
    // would clear and restart it before it could finish.
    if (!shrineOnScreen && inView) {
        shrineOnScreen = true;
        startFade(pointerArrow, false, ViewFadeTime, true);
        startFade(pointerIcon, false, ViewFadeTime, true);
    } else if (shrineOnScreen && !inView) {
        shrineOnScreen = false;
        startFade(pointerArrow, true, ViewFadeTime, true);
        startFade(pointerIcon, true, ViewFadeTime, true);
    }

    // HUD coordinates have their origin at the screen centre, so the circle is drawn around (0, 0)
    // there and around the player otherwise. For a player at (100, 50) and angle 0 the arrow goes
    // to (255, 50) and the icon to (210, 50).
    const Vec2 centre = pointerInHud ? Vec2{} : player;
    const Vec2 along{std::cos(angle), std::sin(angle)};
    if (auto* arrow = pointerArrow ? pointerArrow->getComponent<TransformComponent>() : nullptr) {
        arrow->position = centre + along * ArrowRadius;
    }
    if (auto* icon = pointerIcon ? pointerIcon->getComponent<TransformComponent>() : nullptr) {
        icon->position = centre + along * IconRadius;
    }
}

} // namespace ZarkinVask::Levels
