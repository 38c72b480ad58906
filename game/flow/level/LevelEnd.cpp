// Extends Level (Level.h).
// The end of a level, once its shrine has marked it finished: the win jingle, the held ghosts' farewells, a
// fade to black, the progress recorded and saved, and the way to the world map behind the loading screen.

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "engine/actions/ActionComponent.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/ScriptActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/GameStateManager.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/Archetype.h"
#include "engine/objects/TransformComponent.h"
#include "engine/sound/Sound.h"
#include "engine/sound/Stream.h"
#include "game/flow/level/HudLayer.h"
#include "game/flow/level/Level.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/SaveState.h"
#include "game/flow/worldmap/WorldMap.h"
#include "game/player/ghosts/BaseGhost.h"
#include "game/player/hero/Zarkin.h"

namespace ZarkinVask::Levels {

using namespace DEVizedu2;

namespace {

constexpr const char* FadeTexture = "Resources/Stretch.png";
// Larger than the 1280 x 720 view the camera arithmetic uses, so the black overlay reaches past
// its edges.
constexpr float FadeWidth = 1300.0f;
constexpr float FadeHeight = 800.0f;
constexpr float FadeDepth = 200.0f;
constexpr float FadeTime = 2.0f;

constexpr float JingleFadeStart = 2.2f;
// Taken off the volume in each update, not per second: at 60 updates a second the last 2.2 seconds
// hold about 132 steps, which lower the volume by about 0.59.
constexpr float JingleFadeStep = 0.0045f;

constexpr int ScriptLane = 0;
constexpr float DormantSize = 48.0f;
constexpr float DormantDepthStep = 0.1f;
constexpr float GhostFadeTime = 0.5f;
constexpr float DormantShowDelay = 1.0f;
constexpr float DormantRiseTime = 4.0f;
constexpr float DormantSway = 64.0f;
constexpr float DormantRise = 600.0f;

struct DormantAnimation {
    const char* ghostType;
    const char* animation;
};

// Matched against the ghost's archetype type. A ghost whose type has no row here gets no farewell,
// so a new ghost type needs its own entry.
constexpr DormantAnimation DormantAnimations[] = {
    {"StickyGhost", "Resources/Ghosts/StickyGhost_Dormant.anim"},
    {"BombGhost", "Resources/Ghosts/BombGhost_Dormant.anim"},
    {"BalloonGhost", "Resources/Ghosts/BalloonGhost_Dormant.anim"},
    {"RocketGhost", "Resources/Ghosts/RocketGhost_Dormant.anim"},
    {"TurtleGhost", "Resources/Ghosts/TurtleGhost_Dormant.anim"},
};

const char* dormantAnimationOf(const GameObject& ghost)
{
    if (!ghost.archetype) {
        return nullptr;
    }
    for (const DormantAnimation& entry : DormantAnimations) {
        if (ghost.archetype->type == entry.ghostType) {
            return entry.animation;
        }
    }
    return nullptr;
}

// Reuses the action component the object already has and attaches one only when there is none, so
// the farewell joins the ghost's existing actions.
ActionComponent* ownActions(GameObject* object)
{
    ActionComponent* actions = object->getComponent<ActionComponent>();
    return actions ? actions : attachActions(object);
}

// The player's ghosts, slot 0's first, each slot's in its order.
std::vector<GameObject*> heldGhosts(const Zarkin& player)
{
    std::vector<GameObject*> ghosts;
    for (const auto& slot : player.slotGhosts) {
        ghosts.insert(ghosts.end(), slot.begin(), slot.end());
    }
    return ghosts;
}

// The level's best count, the tutorial, the node's completion, saved to the save file.
void recordProgress(unsigned count)
{
    SaveState* save = SaveState::instance;
    if (!save) {
        return;
    }
    const int node = save->currentNode;
    // A node outside the per-node table (a world map shorter than the save's node) has no best count to keep.
    if (node >= 0 && static_cast<std::size_t>(node) < save->ghostsPerLevel.size() &&
        count >= save->ghostsPerLevel[static_cast<std::size_t>(node)]) {
        // A lower count never replaces the stored one: with 3 stored, finishing with 2 keeps 3.
        save->ghostsPerLevel[static_cast<std::size_t>(node)] = count;
    }
    save->tutorialComplete = true;
    // Marked before the save call, so the file that is written already holds this completion. This
    // also runs for a node outside the table above.
    SaveState::markLevelComplete(node);
    save->save(save->savePath());
}

} // namespace

// Meant to run in each update. The first call after finished is set does the one-time setup, the
// following ones count endTimer down, and the one that reaches zero records the progress and
// requests the next state. endTimer must hold the full length before the first call, because the
// wait before the fade is computed from it.
void Level::updateLevelEnd(float dt)
{
    Zarkin* player = Zarkin::instance;
    if (!player || !finished) {
        return;
    }
    // Borrowed from audio, and null when there is no audio or the jingle file did not open; the
    // uses below check for that.
    Sound* jingle = audio ? audio->winJingle.get() : nullptr;

    if (!endStarted) {
        endStarted = true;
        if (audio && audio->music) {
            audio->music->stop();
        }
        if (audio && audio->enabled && jingle) {
            jingle->play();
        }
        const std::vector<GameObject*> ghosts = heldGhosts(*player);
        for (unsigned i = 0; i < ghosts.size(); ++i) {
            // The index doubles as the delay in seconds, so the ghosts leave one after another:
            // the first at once, the third after 2 seconds.
            spawnDormantGhost(ghosts[i], i);
        }
        endFade = Objects::TexturedNode::create(FadeTexture, FadeWidth, FadeHeight, true);
        if (endFade) {
            ActionComponent* actions = attachActions(endFade);
            if (auto* place = endFade->getComponent<TransformComponent>()) {
                place->zOrder = FadeDepth;
            }
            if (auto* picture = endFade->getComponent<GraphicsComponent>()) {
                // Hidden and fully transparent until the queued Show and FadeIn reach it;
                // otherwise the overlay would cover the level from the first update.
                picture->visible = false;
                picture->color = {0.0f, 0.0f, 0.0f, 0.0f};
            }
            moveToHud(endFade);
            // Times the fade to end with the sequence. With three graves endTimer starts at 3 + 2
            // = 5 seconds, so the overlay waits 3 seconds and then darkens for 2.
            actions->addAction(new Wait(endTimer - FadeTime, true), ScriptLane);
            actions->addAction(new Show(endFade, true), ScriptLane);
            actions->addAction(new FadeIn(endFade, FadeTime, true), ScriptLane);
        }
    }

    endTimer -= dt;
    if (endTimer <= JingleFadeStart) {
        const float volume = (jingle ? jingle->volume : 0.0f) - JingleFadeStep;
        // A gain below zero would play the jingle inverted rather than silent.
        if (jingle) {
            jingle->setVolume(std::max(volume, 0.0f));
        }
    }
    if (endTimer > 0.0f) {
        return;
    }
    endStarted = false;
    if (jingle) {
        jingle->stop();
        // The fade-out above has lowered this volume. It goes back to full so that a later play of
        // the same sound object does not start out faint.
        jingle->volume = 1.0f;
    }
    if (audio && audio->music) {
        audio->music->stop();
    }
    // Without a HUD there is no counter to read, and the level is recorded with a count of 0.
    recordProgress(hud ? hud->scoreCounter.count : 0u);
    if (GameStateManager::instance) {
        // The manager is only told which state comes next; the loading screen is given the world
        // map it leads to.
        GameStateManager::instance->nextState = new LoadingScreen(new WorldMap());
    }
}

// Queues two scripts, one on the ghost and one on the new sprite, and returns at once. For index 2
// the ghost fades from about 2.0 to 2.5 seconds, and the sprite appears at 3.0 and rises until
// about 7.0.
GameObject* Level::spawnDormantGhost(GameObject* ghost, unsigned index)
{
    const char* animation = ghost ? dormantAnimationOf(*ghost) : nullptr;
    const Zarkin* player = Zarkin::instance;
    if (!animation || !player) {
        return nullptr;
    }
    Objects::Sprite* sprite = Objects::Sprite::create(animation, 1.0f, 1.0f);
    if (!sprite) {
        return nullptr;
    }
    ActionComponent* spriteActions = attachActions(sprite);
    const auto* playerPlace = player->getComponent<TransformComponent>();
    if (auto* place = sprite->getComponent<TransformComponent>()) {
        if (playerPlace) {
            place->position = playerPlace->position;
            // A small step above the player's depth, so the two do not share one depth while the
            // sprite starts at the player's position.
            place->zOrder = playerPlace->zOrder + DormantDepthStep;
        }
        place->scale = {DormantSize, DormantSize};
    }
    if (auto* picture = sprite->getComponent<GraphicsComponent>()) {
        picture->visible = false;
    }

    const float delay = static_cast<float>(index);
    ActionComponent* ghostActions = ownActions(ghost);
    ghostActions->addAction(new Wait(delay, true), ScriptLane);
    ghostActions->addAction(new FadeOut(ghost, GhostFadeTime, true), ScriptLane);
    ghostActions->addAction(new Hide(ghost, true), ScriptLane);
    // Queued on the ghost's list although it fades the sprite: it follows the ghost's Hide, so it
    // starts about half a second before the sprite is shown, and the sprite grows fainter as it
    // rises.
    ghostActions->addAction(new FadeOut(sprite, DormantRiseTime, false), ScriptLane);

    spriteActions->addAction(new Wait(delay + DormantShowDelay, true), ScriptLane);
    spriteActions->addAction(new Show(sprite, true), ScriptLane);
    spriteActions->addAction(new GhostRise(sprite, DormantRiseTime, DormantSway, DormantRise, false), ScriptLane);
    return sprite;
}

} // namespace ZarkinVask::Levels
