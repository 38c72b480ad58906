/*
 * Runs a small state machine driven by contacts, instrument hits and the frame update. The
 * constructor subscribes the handlers and creates the nodes; initialize then places them, since
 * the shrine's position and the level's demand are read there. Contacts keep playerInside, each
 * accepted hit raises progress, and update drains it and copies it into the seal's alpha. The
 * magic starts once and leaves two emitters for later hits to shake, until progress reaches 1 and
 * breakSeal sets broken, after which hits are ignored.
 */
#include "game/objects/Shrine.h"

#include <string>

#include "engine/actions/ActionComponent.h"
#include "engine/actions/Easing.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Core.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/graphics/particles/EmitterPlacement.h"
#include "engine/graphics/particles/ParticleEmitter.h"
#include "engine/objects/TransformComponent.h"
#include "engine/objects/TypeRegistry.h"
#include "engine/physics/CollisionEvent.h"
#include "engine/resources/ResourceManager.h"
#include "engine/serialization/GameSettings.h"
#include "engine/sound/Sound.h"
#include "game/flow/level/HudLayer.h"
#include "game/flow/level/Level.h"
#include "game/flow/level/ScoreCounter.h"
#include "game/objects/PlayerContact.h"
#include "game/player/hero/VaskmingEvent.h"
#include "game/player/hero/Zarkin.h"

namespace ZarkinVask {

using namespace DEVizedu2;

namespace {

const TypeRegistration<Shrine> registration("Shrine");

constexpr const char* BubbleTexture = "Resources/Textures/SpeechBubble.png";
constexpr const char* GhostIconAnimation = "Resources/Ghosts/CollectableGhost_Idle.anim";
constexpr const char* MarkTexture = "Resources/Textures/shrine_by.png";
constexpr const char* SealTexture = "Resources/Textures/Shrine_Seal.png";
constexpr const char* BreakSoundFile = "Resources/Sounds/FX/Other/GlassBreak.sound";
constexpr const char* SparkTexture = "Resources/Particles/Shrine_Spark.png";
constexpr const char* KanjiTexture = "Resources/Particles/Shrine_Kanji_Break.png";
constexpr const char* ShatterTexture = "Resources/Particles/Shrine_Seal_Shatter.png";

constexpr float BubbleSize = 96.0f;
constexpr float GhostIconSize = 48.0f;
constexpr float MarkSize = 16.0f;
constexpr float SealSize = 214.0f;

constexpr Vec2 BubbleOffset{50.0f, 80.0f};
constexpr float BubbleAlpha = 0.7f;
constexpr Vec2 GhostIconPosition{0.0f, 24.0f};
constexpr Vec2 GhostIconScale{84.0f, 84.0f};
constexpr Vec2 MarkPosition{-24.0f, -16.0f};
constexpr Vec2 LabelPosition{-14.0f, -16.0f};
constexpr Vec2 LabelScale{200.0f, 32.0f};
constexpr float LabelDepth = 1.0f;
constexpr float SealDepth = 1000.0f;

// The bubble settles, then bobs up and down forever.
constexpr int BobLane = 0;
constexpr float BobRate = 2.0f;
constexpr float SettleDrop = -4.0f;
constexpr float SettleTime = 0.5f;
constexpr float BobHeight = 8.0f;
constexpr float BobTime = 1.0f;

constexpr float SparkDepthStep = 0.01f;
constexpr float KanjiDepthStep = 0.02f;
constexpr Vec2 Upward{0.0f, 1.0f};
constexpr float ShakeStrength = 1024.0f;
constexpr float BreakPushStrength = 20.0f;
constexpr float BreakPushTime = 1.0f;

void setColor(GameObject* object, const Color& color)
{
    // A null object or one without graphics is skipped, so callers need no checks of their own.
    if (auto* graphics = object ? object->getComponent<GraphicsComponent>() : nullptr) {
        graphics->color = color;
    }
}

TransformComponent* placeOf(GameObject* object)
{
    return object ? object->getComponent<TransformComponent>() : nullptr;
}

// The hit handler gets no dt, so the shake uses the last measured frame time; without a core it is
// 0.
float measuredFrameTime()
{
    return Core::instance ? Core::instance->frameRateController.measuredDelta : 0.0f;
}

} // namespace

bool enoughCollectablesHeld()
{
    const Levels::Level* level = Levels::Level::current();
    // A level that needs 0 collectables passes at once, as soon as it has a HUD to count on.
    return level && level->hud && level->hud->scoreCounter.count >= level->collectablesNeeded;
}

Shrine::Shrine()
{
    connect(CollisionEndEvent, EventHandler(this, &Shrine::onCollisionEnd));
    connect(CollisionStartEvent, EventHandler(this, &Shrine::onCollisionStart));
    connect(VaskmingEventName, EventHandler(this, &Shrine::onVaskming));

    bubbleNode = Objects::TexturedNode::create(BubbleTexture, BubbleSize, BubbleSize, true);
    ghostIcon = Objects::Sprite::create(GhostIconAnimation, GhostIconSize, GhostIconSize);
    markNode = Objects::TexturedNode::create(MarkTexture, MarkSize, MarkSize, true);
    sealNode = Objects::TexturedNode::create(SealTexture, SealSize, SealSize, true);
    breakSound = ResourceManager::get<Sound>(BreakSoundFile);
    // initialize queues the bobbing on this component, so it has to be attached first.
    attachActions(bubbleNode);
    countLabel = std::make_unique<Label>(readScoreFontFile(GameSettingsFile), "0/0");
}

Shrine::~Shrine() = default;

void Shrine::initialize()
{
    const TransformComponent* own = getComponent<TransformComponent>();
    // Without a transform the bubble and the seal are laid out around the origin.
    const Vec2 at = own ? own->position : Vec2{};

    if (TransformComponent* bubble = placeOf(bubbleNode)) {
        bubble->position = at + BubbleOffset;
    }
    setColor(bubbleNode, {1.0f, 1.0f, 1.0f, BubbleAlpha});
    if (TransformComponent* icon = placeOf(ghostIcon)) {
        // The icon becomes a child of the bubble below, so this is an offset from the bubble and
        // the icon bobs with it.
        icon->position = GhostIconPosition;
        icon->scale = GhostIconScale;
    }
    if (auto* actions = bubbleNode ? bubbleNode->getComponent<ActionComponent>() : nullptr) {
        // The three moves share one lane and play in turn. From its offset of 80 the bubble drops
        // to 76, then swings between 84 and 76, which centres the bobbing on the laid-out height.
        actions->addAction(new EaseOut(new MoveBy(bubbleNode, SettleTime, 0.0f, SettleDrop, true), BobRate), BobLane);
        actions->addAction(new EaseInOut(new MoveBy(bubbleNode, BobTime, 0.0f, BobHeight, true, true), BobRate),
                           BobLane);
        actions->addAction(new EaseInOut(new MoveBy(bubbleNode, BobTime, 0.0f, -BobHeight, true, true), BobRate),
                           BobLane);
    }

    setColor(markNode, {0.0f, 0.0f, 0.0f, 1.0f});
    if (bubbleNode && markNode) {
        bubbleNode->addChild(markNode);
    }
    if (TransformComponent* mark = placeOf(markNode)) {
        mark->position = MarkPosition;
    }
    if (bubbleNode && ghostIcon) {
        bubbleNode->addChild(ghostIcon);
    }

    const Levels::Level* level = Levels::Level::current();
    // Only the demand is shown, not the number held; without a running level it reads 0.
    countLabel->setText(std::to_string(level ? level->collectablesNeeded : 0u));
    countLabel->alignment = LabelAlignment::Left;
    countLabel->updateLayout();
    countLabel->position = LabelPosition;
    countLabel->updateLayout();
    countLabel->setScale(LabelScale.x, LabelScale.y);
    countLabel->setDepth(LabelDepth);
    countLabel->setColor(0.0f, 0.0f, 0.0f, 1.0f);
    if (bubbleNode) {
        countLabel->parent = bubbleNode;
        countLabel->attachToParent();
    }

    if (TransformComponent* seal = placeOf(sealNode)) {
        seal->position = at + SealOffset;
        seal->zOrder = SealDepth;
    }
    setColor(sealNode, {1.0f, 1.0f, 1.0f, 0.0f});
}

void Shrine::update(float dt)
{
    // Hits must outpace this drain: one hit's 0.125 is gone after half a second. At four hits a
    // second each gap costs 0.0625, so the seal fills on about the fifteenth hit instead of the
    // eighth.
    progress -= DecayPerSecond * dt;
    if (progress < 0.0f) {
        progress = 0.0f;
    }
    // The flag latches, so the emitters are added once and stay even if the count drops later;
    // onVaskming tests the count again for each hit.
    if (!magicStarted && enoughCollectablesHeld()) {
        startMagic();
    }
    setColor(sealNode, {1.0f, 1.0f, 1.0f, progress});
}

void Shrine::onCollisionEnd(const Event* event)
{
    if (isPlayerContact(*this, event)) {
        playerInside = false;
        progress = 0.0f;
    }
}

void Shrine::onCollisionStart(const Event* event)
{
    if (isPlayerContact(*this, event)) {
        playerInside = true;
    }
}

void Shrine::onVaskming(const Event*)
{
    // The broken test keeps breakSeal from running twice.
    if (broken || !playerInside || !enoughCollectablesHeld()) {
        return;
    }
    progress += HitProgress;
    // A hit can overshoot, as 0.9 + 0.125 = 1.025, so the test is not for equality.
    if (progress >= 1.0f) {
        breakSeal();
    } else {
        shakeParticles();
    }
}

void Shrine::startMagic()
{
    // Set before the transform is looked up, so a shrine without one stays unlit instead of trying
    // again every frame.
    magicStarted = true;
    const TransformComponent* own = getComponent<TransformComponent>();
    if (!own) {
        return;
    }
    const Particle base = particleTemplateAt(own->position);
    // The small depth steps draw the sparks just in front of the shrine and the kanji in front of
    // the sparks.
    sparkEmitter = addEmitter(ParticleEffect::ShrineMagic_01, base, own->zOrder + SparkDepthStep, SparkTexture);
    kanjiEmitter = addEmitter(ParticleEffect::ShrineKanji_01, base, own->zOrder + KanjiDepthStep, KanjiTexture);
}

void Shrine::shakeParticles()
{
    const float dt = measuredFrameTime();
    for (ParticleEmitter* emitter : {sparkEmitter, kanjiEmitter}) {
        // A hit can arrive before update has lit the shrine, so null emitters are skipped.
        if (emitter) {
            emitter->applyForce(Upward, ShakeStrength, dt);
        }
    }
}

void Shrine::breakSeal()
{
    if (Zarkin::instance) {
        // Nothing in this class releases the lock again.
        Zarkin::instance->inputLocked = true;
    }
    if (Levels::Level* level = Levels::Level::current()) {
        level->finished = true;
    }
    playSound(breakSound);
    // Looping over the addresses lets each member be set to null once its emitter is pushed and
    // stopped; the emitters themselves stay with the particle manager.
    for (ParticleEmitter** emitter : {&sparkEmitter, &kanjiEmitter}) {
        if (*emitter) {
            (*emitter)->applyForce(Upward, BreakPushStrength, BreakPushTime);
            (*emitter)->emitting = false;
            *emitter = nullptr;
        }
    }
    broken = true;

    const TransformComponent* own = getComponent<TransformComponent>();
    // The shards need a position; without a transform they are left out, but the rest of the break
    // still happens.
    if (own) {
        addEmitter(ParticleEffect::ShrineSealShatter, particleTemplateAt(own->position + SealOffset), SealDepth,
                   ShatterTexture);
    }
    if (auto* seal = sealNode ? sealNode->getComponent<GraphicsComponent>() : nullptr) {
        // update goes on writing the seal's alpha after the break, so the seal is hidden by this
        // flag and not by its colour.
        seal->visible = false;
    }
}

} // namespace ZarkinVask
