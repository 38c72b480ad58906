/*
 * Builds a small animated picture on the HUD layer, counts down a timer and then passes the
 * wrapped state on. All the animation is queued once at initialisation as a wait followed by an
 * eased action, so the update deals with the timer alone. The wrapped state is owned here until it
 * is handed over, and one flag records that change for the destructor.
 */
#include "game/flow/LoadingScreen.h"

#include "engine/actions/ActionComponent.h"
#include "engine/actions/Easing.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/ScriptActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/GameStateManager.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/TransformComponent.h"
#include "game/flow/level/HudLayer.h"

namespace ZarkinVask::Levels {

using namespace DEVizedu2;
using Objects::TexturedNode;

namespace {

constexpr const char* BackgroundTexture = "Resources/Textures/LoadingScreen.png";
constexpr const char* ScrollSideTexture = "Resources/Textures/Scroll_SideWorldMap.png";
constexpr const char* ScrollMiddleTexture = "Resources/Textures/Scroll_MiddleWorldMap.png";
constexpr const char* CaptionTexture = "Resources/Textures/LoadingScreen_Text.png";

constexpr float ScrollY = -300.0f;
// The closed scroll: the paper in the middle, a roll on either side of it.
constexpr float ScrollCentreX = 456.0f;
// The rolls start on the paper's edges: 456 - 8 / 2 = 452 and 456 + 8 / 2 = 460. Opened, they
// stand at 352 and 560, and the paper, 208 wide, again reaches 456 - 104 and 456 + 104. Changing
// one of these numbers means changing the others.
constexpr float ScrollLeftX = 452.0f;
constexpr float ScrollRightX = 460.0f;
constexpr float RollWidth = 29.0f;
constexpr float RollHeight = 116.0f;
constexpr float PaperWidth = 8.0f;
constexpr float PaperHeight = 64.0f;
constexpr float CaptionWidth = 128.0f;
constexpr float CaptionHeight = 32.0f;
// The caption's depth lies between those of the paper and the rolls.
constexpr float RollDepth = 203.0f;
constexpr float CaptionDepth = 202.0f;
constexpr float PaperDepth = 201.0f;

// The scroll opens from 0.1 s to 0.8 s: each roll travels 100 units outward while the paper widens by 200.
constexpr float OpenDelay = 0.1f;
constexpr float OpenTime = 0.7f;
constexpr float RollTravel = 100.0f;
constexpr float PaperGrowth = 200.0f;
// The caption fades in from 0.5 s to 1.2 s.
constexpr float CaptionDelay = 0.5f;
constexpr float CaptionFadeTime = 0.7f;
constexpr float EaseRate = 2.0f;
constexpr int ScriptLane = 0;

// A managed node on the HUD layer at (x, ScrollY) and that depth, with an action component of its own.
TexturedNode* scrollPiece(const char* texture, float width, float height, float x, float depth)
{
    // Null when the node can't be made, so the members holding the pieces may be null and are
    // checked before use.
    TexturedNode* node = TexturedNode::create(texture, width, height, true);
    if (!node) {
        return nullptr;
    }
    if (auto* transform = node->getComponent<TransformComponent>()) {
        transform->position = {x, ScrollY};
        transform->zOrder = depth;
    }
    moveToHud(node);
    attachActions(node);
    return node;
}

// Takes over both actions: the node's action component receives them, or they are deleted here
// when there is none. They share one lane with the wait added first, which puts the delay ahead of
// the movement.
void script(TexturedNode* node, Action* first, Action* second)
{
    auto* actions = node ? node->getComponent<ActionComponent>() : nullptr;
    if (!actions) {
        delete first;
        delete second;
        return;
    }
    actions->addAction(first, ScriptLane);
    actions->addAction(second, ScriptLane);
}

} // namespace

LoadingScreen::LoadingScreen(GameState* next) : next(next) {}

LoadingScreen::~LoadingScreen()
{
    if (!handedOver) {
        delete next;
    }
}

void LoadingScreen::initialize()
{
    moveToHud(TexturedNode::create(BackgroundTexture, HudScreenWidth, HudScreenHeight, true));

    scrollLeft = scrollPiece(ScrollSideTexture, RollWidth, RollHeight, ScrollLeftX, RollDepth);
    scrollRight = scrollPiece(ScrollSideTexture, RollWidth, RollHeight, ScrollRightX, RollDepth);
    scrollMiddle = scrollPiece(ScrollMiddleTexture, PaperWidth, PaperHeight, ScrollCentreX, PaperDepth);
    caption = scrollPiece(CaptionTexture, CaptionWidth, CaptionHeight, ScrollCentreX, CaptionDepth);
    // The caption starts fully transparent, or it would show during the 0.5 s before its fade
    // begins.
    if (auto* graphics = caption ? caption->getComponent<GraphicsComponent>() : nullptr) {
        graphics->color = {1.0f, 1.0f, 1.0f, 0.0f};
    }

    // The rolls and the paper use the same delay, duration and easing, which keeps the paper's
    // edges under the rolls all the way.
    script(scrollLeft, new Wait(OpenDelay, true),
           new EaseInOut(new MoveBy(scrollLeft, OpenTime, -RollTravel, 0.0f, true), EaseRate));
    script(scrollRight, new Wait(OpenDelay, true),
           new EaseInOut(new MoveBy(scrollRight, OpenTime, RollTravel, 0.0f, true), EaseRate));
    script(scrollMiddle, new Wait(OpenDelay, true),
           new EaseInOut(new ScaleBy(scrollMiddle, OpenTime, PaperGrowth, 0.0f, true), EaseRate));
    script(caption, new Wait(CaptionDelay, true),
           new EaseOut(new FadeIn(caption, CaptionFadeTime, true), EaseRate));
}

void LoadingScreen::update(float dt)
{
    // The update that takes the timer to 0 or below still returns; the request comes with the next
    // one. With 0.01 s left and a step of 0.016 s, the timer becomes -0.006 and the switch is
    // asked for one update later.
    if (timer > 0.0f) {
        timer -= dt;
        return;
    }
    if (GameStateManager::instance && next) {
        GameStateManager::instance->setNextState(next);
        handedOver = true;
    }
}

} // namespace ZarkinVask::Levels
