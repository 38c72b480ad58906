/*
 * Keeps the turtle under its rider and shows a speech bubble when the rider has been stranded for
 * too long. The player's state machine leads: beginUse puts it into the Init riding state, and
 * from then on updateUse reads its current state to choose between dropping the ghost, counting
 * stranded time and hiding the bubble. complain runs on each update once the wait is over, so it
 * has to cope with being called while its script is still playing. endUse restores the depth saved
 * by beginUse and hides the bubble.
 */
#include "game/player/ghosts/kinds/TurtleGhost.h"

#include "engine/core/Core.h"
#include "engine/actions/ActionComponent.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/ScriptActions.h"
#include "engine/behavior/StateMachine.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/TransformComponent.h"
#include "engine/objects/TypeRegistry.h"
#include "engine/resources/ResourceManager.h"
#include "engine/serialization/GameSettings.h"
#include "engine/serialization/Vec2Json.h"
#include "engine/sound/Sound.h"
#include "game/player/ghosts/GhostStateMachine.h"
#include "game/player/hero/PlayerParts.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/states/ZarkinTurtleState.h"
#include "platform/Random.h"

namespace ZarkinVask {

namespace {

const DEVizedu2::TypeRegistration<TurtleGhost> registration("TurtleGhost");

constexpr const char* DormantAnimationFile = "Resources/Ghosts/TurtleGhost_Dormant.anim";

using DEVizedu2::GraphicsComponent;

// Gives null when there is no player or no state machine, so callers can compare the result
// without checks of their own.
const DEVizedu2::State* riderState()
{
    const Zarkin* player = Zarkin::instance;
    return player && player->stateMachine ? player->stateMachine->currentState : nullptr;
}

void sortDrawList()
{
    DEVizedu2::requestDrawSort();
}

} // namespace

TurtleGhost::TurtleGhost()
{
    namespace ResourceManager = DEVizedu2::ResourceManager;
    using DEVizedu2::Sound;
    kind = GhostKind::Turtle;
    dormantAnimation = ResourceManager::get<DEVizedu2::Animation>(DormantAnimationFile);
    swimSounds = {ResourceManager::get<Sound>("Resources/Sounds/FX/Ghosts/Turtle_Swim1.sound"),
                  ResourceManager::get<Sound>("Resources/Sounds/FX/Ghosts/Turtle_Swim2.sound"),
                  ResourceManager::get<Sound>("Resources/Sounds/FX/Ghosts/Turtle_Swim3.sound")};
    speechBubble =
        DEVizedu2::Objects::TexturedNode::create(SpeechBubbleFile, SpeechBubbleWidth, SpeechBubbleHeight, true);
    if (GraphicsComponent* bubble = DEVizedu2::graphicsOf(speechBubble)) {
        bubble->visible = false;
        // Transparent while hidden, so the first showing fades in like every later one.
        bubble->color.a = 0.0f;
    }
    // The bubble's offset and waiting time are used only later, in updateUse and complain, so
    // reading them last is enough.
    readSettings();
}

void TurtleGhost::readSettings()
{
    DEVizedu2::GameSettings settings;
    if (!settings.holdsKeys()) {
        return;
    }
    DEVizedu2::VirtualReader& reader = settings.reader();
    DEVizedu2::readVec2(reader, "Turtle_SpeechBubbleOffset", speechBubbleOffset);
    DEVizedu2::readVec2(reader, "Turtle_RidePosOffset", ridePosOffset);
    // If this stays 0, the bubble shows in the first update in which the rider is stranded.
    reader.read("Turtle_SpeechBubbleTimer", speechBubbleTimer);
}

void TurtleGhost::beginUse()
{
    Zarkin* player = Zarkin::instance;
    if (player && player->stateMachine) {
        player->stateMachine->changeState(ZarkinTurtleState::Init, 0.0f);
    }
    if (DEVizedu2::AnimationComponent* look = animation()) {
        look->setAnimation(DEVizedu2::ResourceManager::get<DEVizedu2::Animation>(RiddenAnimationFile));
    }
    if (DEVizedu2::TransformComponent* place = transform()) {
        // Saved before the next step overwrites it; endUse has no other source for the old depth.
        savedZOrder = place->zOrder;
        const DEVizedu2::TransformComponent* riderPlace = player ? transformOf(player) : nullptr;
        // Behind the rider.
        place->zOrder = (riderPlace ? riderPlace->zOrder : place->zOrder) - 1.0f;
        // A changed zOrder needs a new sort of the draw list, here and in endUse.
        sortDrawList();
    }
    strandedTime = 0.0f;
    // The remainder is 0, 1 or 2 and so fits the three swim sounds; changing the size of the array
    // means changing the 3.
    if (DEVizedu2::Sound* paddle = swimSounds[static_cast<std::size_t>(platform::crt::rand() % 3)].get()) {
        paddle->play();
    }
}

void TurtleGhost::updateUse(float dt)
{
    const DEVizedu2::State* rider = riderState();
    // Tested before the ghost is moved, so a turtle that has been left drops from its last place
    // instead of following the jumping rider.
    if (rider == ZarkinTurtleState::Dismount) {
        if (stateMachine) {
            stateMachine->changeState(GhostStateMachine::Falling, 0.0f);
        }
        return;
    }
    Zarkin* player = Zarkin::instance;
    DEVizedu2::TransformComponent* place = transform();
    GraphicsComponent* sprite = graphics();
    const DEVizedu2::TransformComponent* riderPlace = player ? transformOf(player) : nullptr;
    if (place && riderPlace) {
        // The side comes from the ghost's facing of the last update; the facing follows the rider after.
        const bool mirrored = sprite && sprite->flipX;
        // With an x offset of 20 and the rider at 200, a mirrored turtle is placed at 220 and an
        // unmirrored one at 180.
        place->position.x = riderPlace->position.x + (mirrored ? ridePosOffset.x : -ridePosOffset.x);
        place->position.y = riderPlace->position.y + ridePosOffset.y;
    }
    if (sprite && player) {
        const GraphicsComponent* riderSprite = graphicsOf(player);
        // Without a rider sprite the ghost is shown unflipped.
        sprite->flipX = riderSprite && riderSprite->flipX;
    }
    if (rider == ZarkinTurtleState::Falling) {
        // With a timer of 3 and updates of 0.5 seconds, six updates bring the count to 3.0 and the
        // seventh calls complain.
        if (strandedTime < speechBubbleTimer) {
            strandedTime += dt;
            return;
        }
        complain();
        return;
    }
    // The rider is no longer in the Falling state, so the bubble goes at once and the next wait
    // starts from zero.
    if (const GraphicsComponent* bubble = DEVizedu2::graphicsOf(speechBubble); bubble && bubble->visible) {
        hideBubble();
        strandedTime = 0.0f;
    }
}

void TurtleGhost::complain()
{
    GraphicsComponent* bubble = DEVizedu2::graphicsOf(speechBubble);
    DEVizedu2::ActionComponent* script = actions();
    if (!bubble || !script) {
        return;
    }
    const DEVizedu2::ActionList::Lane* lane = script->actions->getLane(BubbleLane);
    // Queues the script only when the lane is empty, so calls on every update don't pile up fades.
    // One round takes 0.4 + 1.5 + 0.4 = 2.3 seconds.
    if (!lane || lane->actions.empty()) {
        bubble->visible = true;
        script->addAction(new DEVizedu2::FadeIn(bubble, BubbleFadeTime, true), BubbleLane);
        script->addAction(new DEVizedu2::Wait(BubbleHoldTime, true), BubbleLane);
        script->addAction(new DEVizedu2::FadeOut(bubble, BubbleFadeTime, true), BubbleLane);
    }
    // Placed on every call, not just when the script starts, so that the bubble keeps up with a
    // moving ghost.
    const DEVizedu2::TransformComponent* place = transform();
    DEVizedu2::TransformComponent* bubblePlace = speechBubble->getComponent<DEVizedu2::TransformComponent>();
    if (!place || !bubblePlace) {
        return;
    }
    const GraphicsComponent* sprite = graphics();
    const bool mirrored = sprite && sprite->flipX;
    // Uses the facing that updateUse has just copied from the rider, with the same sign rule as
    // the ride offset.
    bubblePlace->position.x = place->position.x + (mirrored ? speechBubbleOffset.x : -speechBubbleOffset.x);
    bubblePlace->position.y = place->position.y + speechBubbleOffset.y;
    bubble->flipX = !mirrored;
}

// Clears only the visible flag; the colour and any queued fades are left as they are.
void TurtleGhost::hideBubble()
{
    if (GraphicsComponent* bubble = DEVizedu2::graphicsOf(speechBubble)) {
        bubble->visible = false;
    }
}

void TurtleGhost::endUse()
{
    if (DEVizedu2::TransformComponent* place = transform()) {
        place->zOrder = savedZOrder;
        sortDrawList();
    }
    if (DEVizedu2::AnimationComponent* look = animation()) {
        look->looping = true;
    }
    // The ride can end while the bubble is showing, and updateUse is then no longer there to hide
    // it.
    hideBubble();
}

} // namespace ZarkinVask
