/*
 * Fills a seal by the same hit, drain and leave rules as the ordinary shrine, but a full one plays
 * the game's ending. playEnding records the player's depth and the shrine's position, on which the
 * later spawns and pulls rely, then sets two timelines going: a burst of ghosts on the shrine's
 * own action component and a longer script on the action system. From then on update leaves the
 * seal alone and pulls the ghosts instead. The script's last step records the completion and
 * switches to the credits.
 */
#include "game/objects/SuperShrine.h"

#include <algorithm>

#include "engine/actions/ActionComponent.h"
#include "engine/actions/ActionSystem.h"
#include "engine/actions/CameraActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/ScriptActions.h"
#include "engine/actions/SoundActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Core.h"
#include "engine/core/GameStateManager.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/TransformComponent.h"
#include "engine/objects/TypeRegistry.h"
#include "engine/physics/CollisionEvent.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/Stream.h"
#include "game/flow/SaveState.h"
#include "game/flow/level/HudLayer.h"
#include "game/flow/level/Level.h"
#include "game/menus/EndCredits.h"
#include "game/objects/PlayerContact.h"
#include "game/objects/Shrine.h"
#include "game/objects/ShrineSeal.h"
#include "game/player/hero/VaskmingEvent.h"
#include "game/player/hero/Zarkin.h"
#include "platform/Random.h"

namespace ZarkinVask {

using namespace DEVizedu2;

namespace {

const TypeRegistration<SuperShrine> registration("SuperShrine");

constexpr const char* GhostAnimation = "Resources/Ghosts/CollectableGhost_Idle.anim";
constexpr const char* BalloonAnimation = "Resources/Ghosts/BalloonGhost_Float.anim";
constexpr const char* RiderAnimation = "Resources/Zarkin/Zarkin_HoldBalloon.anim";
constexpr float GhostSize = 48.0f;
constexpr float SpawnSpread = 256.0f; // the ghosts start across this width, centred on the shrine
constexpr float SpawnDrop = 70.0f;    // and this far below its position

// The burst: the waits between the ghosts grow from 0.01 s to 0.04 s.
constexpr float BurstWaitGrowth = 0.04f;
constexpr float ShortestBurstWait = 0.01f;

// The pull that swings the ghosts back and forth across the shrine while lifting them.
constexpr float PullX = 0.9949f * 2000.0f;
constexpr float PullY = 200.0f;
constexpr float LastPullX = 0.849f * 280.0f;
constexpr float LastPullY = 126.0f;

constexpr float EaseRate = 2.0f;
constexpr Vec2 CameraClimb{0.0f, 3100.0f};
constexpr float RiseDistance = 3700.0f;
constexpr float RiseTime = 12.0f;

const Color Clear{1.0f, 1.0f, 1.0f, 0.0f};
const Color ClearBlack{0.0f, 0.0f, 0.0f, 0.0f};

float draw()
{
    return static_cast<float>(platform::crt::rand()) / 32767.0f;
}

TransformComponent* placeOf(GameObject* object)
{
    return object ? object->getComponent<TransformComponent>() : nullptr;
}

GraphicsComponent* lookOf(GameObject* object)
{
    return object ? object->getComponent<GraphicsComponent>() : nullptr;
}

// The strength is the same at any distance, so a ghost overshoots the target and is turned back:
// with the target at x = 500, a ghost at 600 gets -strengthX and one at 450 gets +strengthX. The
// lift does not depend on the side.
void pull(GameObject* ghost, float targetX, float strengthX, float strengthY)
{
    const TransformComponent* place = placeOf(ghost);
    KinematicsComponent* body = ghost ? ghost->getComponent<KinematicsComponent>() : nullptr;
    if (!place || !body) {
        return;
    }
    const float side = place->position.x > targetX ? -1.0f : 1.0f;
    // Added, not assigned, so a force already waiting on the body, such as the spawn push, still
    // counts.
    body->force += Vec2{side * strengthX, strengthY};
}

GraphicsSystem* graphicsSystem()
{
    return Core::system<GraphicsSystem>();
}

} // namespace

SuperShrine::SuperShrine()
{
    connect(CollisionEndEvent, EventHandler(this, &SuperShrine::onCollisionEnd));
    connect(CollisionStartEvent, EventHandler(this, &SuperShrine::onCollisionStart));
    connect(VaskmingEventName, EventHandler(this, &SuperShrine::onVaskming));
    addComponent(new ActionComponent);
    sealNode = Objects::TexturedNode::create(SealTexture, SealSize, SealSize, true);
    breakSound = ResourceManager::get<Sound>(SealBreakSoundFile);
}

SuperShrine::~SuperShrine() = default;

void SuperShrine::initialize()
{
    music = ResourceManager::get<Stream>(MusicFile);
    const TransformComponent* own = getComponent<TransformComponent>();
    if (TransformComponent* seal = placeOf(sealNode); seal && own) {
        seal->position = own->position + SealOffset;
        seal->zOrder = SealDepth;
    }
    if (GraphicsComponent* seal = lookOf(sealNode)) {
        seal->color = Clear;
    }
}

void SuperShrine::update(float dt)
{
    if (endingStarted) {
        // While the level is paused the physics integrates nothing and keeps the forces, so a pull added then
        // would pile up and fling the ghosts away at the first step after the pause.
        if (dt <= 0.0f) {
            return;
        }
        for (GameObject* ghost : spawnedGhosts) {
            pull(ghost, pullTarget.x, PullX, PullY);
        }
        if (lastGhost) {
            pull(lastGhost, pullTarget.x, LastPullX, LastPullY);
        }
        // Leaving here freezes progress and the seal's colour.
        return;
    }
    // Clamped at 0 so that idle time cannot build up a debt that later hits would have to repay.
    progress = std::max(0.0f, progress - Shrine::DecayPerSecond * dt);
    if (!magicStarted && enoughCollectablesHeld()) {
        startMagic();
    }
    if (GraphicsComponent* seal = lookOf(sealNode)) {
        seal->color = {1.0f, 1.0f, 1.0f, progress};
    }
}

void SuperShrine::onCollisionEnd(const Event* event)
{
    if (isPlayerContact(*this, event)) {
        playerInside = false;
        progress = 0.0f;
    }
}

void SuperShrine::onCollisionStart(const Event* event)
{
    if (isPlayerContact(*this, event)) {
        playerInside = true;
    }
}

void SuperShrine::onVaskming(const Event*)
{
    // playEnding sets broken, so the ending cannot be started a second time by further hits.
    if (broken || !playerInside || !enoughCollectablesHeld()) {
        return;
    }
    progress += Shrine::HitProgress;
    if (progress >= 1.0f) {
        playEnding();
    } else {
        shakeParticles();
    }
}

void SuperShrine::startMagic()
{
    magicStarted = true;
    // Without a transform both emitter pointers stay null, which the shake and the shatter accept.
    if (const TransformComponent* own = getComponent<TransformComponent>()) {
        startShrineMagic(*own, sparkEmitter, kanjiEmitter);
    }
}

void SuperShrine::shakeParticles()
{
    shakeShrineMagic(sparkEmitter, kanjiEmitter);
}

void SuperShrine::playEnding()
{
    Zarkin* player = Zarkin::instance;
    if (player) {
        player->inputLocked = true;
    }
    // Depth and position are recorded now because the ghosts and the balloon are placed later, by
    // queued steps. Without a player the depth is 0.
    const TransformComponent* playerPlace = player ? player->getComponent<TransformComponent>() : nullptr;
    playerDepth = playerPlace ? playerPlace->zOrder : 0.0f;
    const TransformComponent* own = getComponent<TransformComponent>();
    pullTarget = own ? own->position : Vec2{};
    endingStarted = true;
    if (music) {
        music->play();
    }
    if (ActionComponent* burst = getComponent<ActionComponent>()) {
        // Calls and waits alternate in one lane, so the ghosts come out one after another and not
        // all in one frame.
        for (int i = 0; i < BurstGhosts; ++i) {
            burst->addAction(new CallFunc(Delegate<void()>(this, &SuperShrine::spawnGhost)), 0);
            // With 100 ghosts the growth alone would give 0 for the first, 0.01 for i = 25, 0.02
            // for i = 50 and 0.0396 for the last, so the floor sets the waits of the first
            // quarter.
            const float wait = std::max(static_cast<float>(i) * BurstWaitGrowth / BurstGhosts, ShortestBurstWait);
            burst->addAction(new Wait(wait, true), 0);
        }
    }
    // The script looks up these nodes' graphics components while it is being built, so the nodes
    // must exist first.
    buildEndingNodes();
    buildEndingScript();
    broken = true;
    shatterShrineSeal(pullTarget, sparkEmitter, kanjiEmitter, breakSound.get(), sealNode);
}

void SuperShrine::buildEndingNodes()
{
    endingLogoBackground = Objects::TexturedNode::create("Resources/Textures/Title_Logo_BG.png", 503, 362, true);
    endingLogoText = Objects::TexturedNode::create("Resources/Textures/Title_Logo_Text.png", 503, 362, true);
    endingBlackout = Objects::TexturedNode::create("Resources/Textures/Stretch.png", 1400, 800, true);
    // The depths put the blackout at 61 over the text at 60 and the background at 50, so it covers
    // the logo too.
    const struct {
        Objects::TexturedNode* node;
        float depth;
        Color color;
    } nodes[] = {{endingLogoBackground, 50.0f, Clear}, {endingLogoText, 60.0f, Clear}, {endingBlackout, 61.0f, ClearBlack}};
    for (const auto& [node, depth, color] : nodes) {
        moveToHud(node);
        if (TransformComponent* place = placeOf(node)) {
            place->zOrder = depth;
        }
        if (GraphicsComponent* look = lookOf(node)) {
            look->color = color;
            // Hidden as well as transparent, so each node needs its Show step in the script before
            // its fade can be seen.
            look->visible = false;
        }
    }
    // The depths were changed after creation, so one new sort is requested for all three.
    requestDrawSort();
}

void SuperShrine::buildEndingScript()
{
    auto* script = new ActionList;
    // The steps keep a bare pointer to this shrine, so it has to live until the last one has run.
    const auto call = [this](void (SuperShrine::*step)()) { return new CallFunc(Delegate<void()>(this, step)); };
    Camera* camera = graphicsSystem() ? graphicsSystem()->camera : nullptr;
    // Only the waits hold up the lane; moves and fades run beside what follows. From the start,
    // the pause and the camera climb come at 2.5 s, the balloon at 6.5, the last ghost at 9.5, the
    // logo at 11.5, the blackout at 16.5, the music fade at 18.5 and the credits at 19.7. The 3 s
    // blackout and the 1 s music fade both end at 19.5, just before the switch. Changing one wait
    // shifts all later steps.
    script->addAction(new Wait(2.5f, true), 0);
    script->addAction(call(&SuperShrine::pauseLevel), 0);
    script->addAction(new EaseInOut(new CameraMove(camera, 10.0f, CameraClimb.x, CameraClimb.y, false), EaseRate), 0);
    script->addAction(new Wait(4.0f, true), 0);
    script->addAction(call(&SuperShrine::launchBalloon), 0);
    script->addAction(new Wait(3.0f, true), 0);
    script->addAction(call(&SuperShrine::spawnLastGhost), 0);
    script->addAction(new Wait(2.0f, true), 0);
    script->addAction(new Show(lookOf(endingLogoBackground), false), 0);
    script->addAction(new Show(lookOf(endingLogoText), false), 0);
    // Both logo fades start together and last 4 s, so the 5 s wait leaves the full logo up for one
    // second before the blackout begins.
    script->addAction(new EaseInOut(new FadeIn(lookOf(endingLogoBackground), 4.0f, false), EaseRate), 0);
    script->addAction(new EaseInOut(new FadeIn(lookOf(endingLogoText), 4.0f, false), EaseRate), 0);
    script->addAction(new Wait(5.0f, true), 0);
    script->addAction(new Show(lookOf(endingBlackout), false), 0);
    script->addAction(new EaseIn(new FadeIn(lookOf(endingBlackout), 3.0f, false), EaseRate), 0);
    script->addAction(new Wait(2.0f, true), 0);
    script->addAction(new FadeVolumeTo(music, 1.0f, 0.0f, false), 0);
    script->addAction(new Wait(1.2f, true), 0);
    script->addAction(call(&SuperShrine::goToCredits), 0);
    ActionSystem* actions =
        Core::instance ? dynamic_cast<ActionSystem*>(Core::instance->getSystem(SystemType::Action)) : nullptr;
    if (!actions) {
        // With no action system to take the list over, it is deleted here and none of its steps
        // run.
        delete script;
        return;
    }
    actions->addList(script, true);
}

GameObject* SuperShrine::spawnPushedGhost(bool last)
{
    // The four draws in their fixed order: the x offset, the depth, then the vertical and the horizontal push.
    const float xDraw = draw();
    const float depthDraw = draw();
    const float upDraw = draw();
    const float sideDraw = draw();
    Objects::Sprite* ghost = Objects::Sprite::create(GhostAnimation, GhostSize, GhostSize);
    if (!ghost) {
        return nullptr;
    }
    if (TransformComponent* place = placeOf(ghost)) {
        // With the target at x = 500, draws of 0, 0.25 and 1 give 372, 436 and 628.
        place->position = {pullTarget.x + (xDraw * SpawnSpread - SpawnSpread * 0.5f), pullTarget.y - SpawnDrop};
        // Spreads the ghosts from half a unit behind the player to half a unit in front.
        place->zOrder = (playerDepth - 0.5f) + depthDraw * 1.0f;
    }
    auto* body = new KinematicsComponent;
    KinematicsProperties free;
    free.velocity = {};
    free.angularVelocity = 0.0f;
    free.terminalVelocity = {-1.0f, -1.0f};
    free.terminalAngularVelocity = -1.0f;
    free.mass = 1.0f;
    free.restitution = 0.5f;
    free.friction = 1.0f;
    free.fixedRotation = true;
    // With gravity off, the rise comes from the push below and the steady pull in update.
    free.hasGravity = false;
    body->setProperties(free);
    // Sideways the push lies between -5000 and 5000 for both kinds. Upward it is 2000 to 3000 for
    // the burst and a fixed 300 for the last ghost, whose vertical draw is still taken, so both
    // kinds use up four random numbers.
    body->force += last ? Vec2{sideDraw * 10000.0f - 5000.0f, 300.0f}
                        : Vec2{sideDraw * 10000.0f - 5000.0f, upDraw * 1000.0f + 2000.0f};
    ghost->addComponent(body);
    return ghost;
}

void SuperShrine::spawnGhost()
{
    if (GameObject* ghost = spawnPushedGhost(false)) {
        // Nothing here takes a ghost out of the list again, so each must stay alive for as long as
        // update runs.
        spawnedGhosts.push_back(ghost);
    }
}

void SuperShrine::spawnLastGhost()
{
    // Kept apart from the list because its pull is weaker: about 238 sideways and 126 up, against
    // 1990 and 200.
    lastGhost = spawnPushedGhost(true);
}

void SuperShrine::pauseLevel()
{
    if (Levels::Level* level = Levels::Level::current()) {
        level->paused = true;
    }
}

void SuperShrine::launchBalloon()
{
    const float xDraw = draw();
    const Vec2 at{pullTarget.x + (xDraw * SpawnSpread - SpawnSpread * 0.5f), pullTarget.y - SpawnDrop};
    Objects::Sprite* balloon = Objects::Sprite::create(BalloonAnimation, 64.0f, 128.0f);
    Objects::Sprite* rider = Objects::Sprite::create(RiderAnimation, 128.0f, 128.0f);
    const struct {
        Objects::Sprite* sprite;
        Vec2 position;
        float depth;
    } risers[] = {{balloon, at, playerDepth + 0.5f}, {rider, at + Vec2{24.0f, -32.0f}, playerDepth}};
    // The rider hangs 24 to the right of and 32 below the balloon, half a depth unit behind it;
    // giving both the same eased move keeps that offset all the way up.
    for (const auto& [sprite, position, depth] : risers) {
        ActionComponent* actions = attachActions(sprite);
        if (TransformComponent* place = placeOf(sprite)) {
            place->position = position;
            place->zOrder = depth;
        }
        if (actions) {
            actions->addAction(new EaseIn(new MoveBy(sprite, RiseTime, 0.0f, RiseDistance, false), EaseRate), 0);
        }
    }
    if (AnimationComponent* look = balloon ? balloon->getComponent<AnimationComponent>() : nullptr) {
        look->paused = true;
    }
    requestDrawSort();
}

void SuperShrine::goToCredits()
{
    if (music) {
        music->stop();
    }
    // The camera has climbed 3100 units and sits in the graphics system, not in this level, so it
    // is put back to the origin before the next state starts.
    if (GraphicsSystem* graphics = graphicsSystem(); graphics && graphics->camera) {
        graphics->camera->x = 0.0f;
        graphics->camera->y = 0.0f;
    }
    if (SaveState* save = SaveState::instance) {
        save->gameCompleted = true;
        // Saved at once, so a crash or a kill during the credits keeps the completion.
        const std::string path = save->savePath();
        // Without a path the completion stays set in memory but is not written.
        if (!path.empty()) {
            save->save(path);
        }
    }
    GameStateManager::instance->setNextState(new EndCredits);
}

} // namespace ZarkinVask
