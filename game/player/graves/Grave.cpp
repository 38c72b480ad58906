/*
 * Holds a hidden ghost in a grave and releases it after enough Vaskming events close by.
 * initialize creates the ghost, the sparks and the hum; update lets progress decay and sets the
 * hum's volume by the player's distance. Each event in reach raises progress in onVaskming, which
 * plays either a rise that sinks back or the full summon. heldGhost is the switch for all of this:
 * summon sets it to null, after which update leaves the hum alone and further events are ignored.
 */
#include "game/player/graves/Grave.h"

#include <algorithm>
#include <string>

#include "engine/actions/ActionComponent.h"
#include "engine/actions/Easing.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/ScriptActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Core.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/graphics/particles/EmitterPlacement.h"
#include "engine/graphics/particles/ParticleEmitter.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/graphics/particles/ParticleUpdaters.h"
#include "engine/objects/Archetype.h"
#include "engine/objects/TransformComponent.h"
#include "engine/objects/TypeRegistry.h"
#include "engine/resources/ResourceManager.h"
#include "engine/serialization/GameSettings.h"
#include "engine/sound/Sound.h"
#include "engine/sound/Stream.h"
#include "game/player/hero/PlayerParts.h"
#include "game/player/hero/VaskmingEvent.h"
#include "game/player/hero/Zarkin.h"

namespace ZarkinVask {

namespace {

using DEVizedu2::Vec2;

const DEVizedu2::TypeRegistration<StickyGrave> stickyRegistration("StickyGrave");
const DEVizedu2::TypeRegistration<BombGrave> bombRegistration("BombGrave");
const DEVizedu2::TypeRegistration<RocketGrave> rocketRegistration("RocketGrave");
const DEVizedu2::TypeRegistration<TurtleGrave> turtleRegistration("TurtleGrave");
const DEVizedu2::TypeRegistration<BalloonGrave> balloonRegistration("BalloonGrave");

constexpr float SilenceBeyondHearing = 1.5f; // of the hearing range squared: the hum is left alone farther out
constexpr float HumLoudness = 0.7f;          // the hum's volume is (0.7 - 0.7 d² / H)² × 0.5
constexpr float HumScale = 0.5f;
constexpr float SparkPush = 1024.0f;         // a partial hit blows the sparks outwards...
constexpr float SparkGrowth = 1.5f;          // ...and makes them larger
constexpr float SparkDepthStep = 1.0f;       // one emitter in front of the grave, one behind
constexpr float SinkEaseRate = 2.0f;
constexpr float SwellFactor = 1.25f;
constexpr float SwellTime = 0.05f;
constexpr float ShrinkTime = 0.25f;
constexpr float PauseBeforePickUp = 0.3f;
constexpr float WobbleAngle = 0.5f;          // radians; the wobble swings twice as far after its first quarter
constexpr float WobbleQuarterTime = 0.125f;
constexpr float FlashWidth = 96.0f;
constexpr float FlashDepthStep = 0.01f;

// Chosen by the type name in the ghost's archetype, so a new kind of ghost needs its own branch
// here. The results are string literals and stay valid after the local string is gone.
const char* sparkImageOf(const BaseGhost& ghost)
{
    const std::string type = ghost.archetype ? ghost.archetype->type : std::string();
    if (type == "StickyGhost") {
        return "Resources/Particles/Ghost_Sticky_MagicSpark_01.png";
    }
    if (type == "BombGhost") {
        return "Resources/Particles/Ghost_Bomb_MagicSpark_01.png";
    }
    if (type == "BalloonGhost") {
        return "Resources/Particles/Ghost_Balloon_MagicSpark_01.png";
    }
    if (type == "RocketGhost") {
        return "Resources/Particles/Ghost_Rocket_MagicSpark_01.png";
    }
    if (type == "TurtleGhost") {
        return "Resources/Particles/Ghost_Turtle_MagicSpark_01.png";
    }
    return "";
}

// Stands in for dt in the event handler, which is given none; 0 when there is no Core.
float measuredFrameTime()
{
    return DEVizedu2::Core::instance ? DEVizedu2::Core::instance->frameRateController.measuredDelta : 0.0f;
}

} // namespace

Grave::Grave()
{
    // Connected from construction on, so onVaskming checks for a held ghost itself.
    connect(VaskmingEventName, DEVizedu2::EventHandler(this, &Grave::onVaskming));
    readSettings();
}

Grave::~Grave() = default;

void Grave::readSettings()
{
    DEVizedu2::GameSettings settings;
    if (!settings.holdsKeys()) {
        return;
    }
    DEVizedu2::VirtualReader& reader = settings.reader();
    reader.read("Grave_SummonRadius", summonRadius);
    reader.read("Grave_VDistance", vDistance);
    reader.read("Grave_StickyAmount", stickyAmount);
    reader.read("Grave_SnapTime", snapTime);
    reader.read("Grave_DecayModifier", decayModifier);
}

// A squared distance, to be compared without a square root. The factor 2 makes the reach the
// radius times √2: a summonRadius of 100 gives 20000, or about 141 units.
float Grave::reachSq() const
{
    return 2.0f * summonRadius * summonRadius;
}

// The addition is made to the squares, so the extra distance it gives gets smaller as summonRadius
// grows.
float Grave::hearingRangeSq() const
{
    return reachSq() + HearingBeyondReachSq;
}

Vec2 Grave::position() const
{
    const auto* place = getComponent<DEVizedu2::TransformComponent>();
    return place ? place->position : Vec2{};
}

void Grave::initialize()
{
    heldGhost = createGhost();
    // Without its ghost the grave has nothing to hide, sparkle for or hum about: it stays inert.
    if (!heldGhost) {
        return;
    }
    if (DEVizedu2::TransformComponent* place = heldGhost->transform()) {
        place->position = position();
    }
    // Invisible but present: partial hits fade this alpha up, and summon sets it to 1.
    if (DEVizedu2::GraphicsComponent* looks = heldGhost->graphics()) {
        looks->color.a = 0.0f;
    }
    spawnIdleEmitters();
    // Each grave hums on a stream of its own: through the shared cached one, whichever grave set the volume
    // last in a frame would decide it for all, and a grave far away would silence the one beside the player.
    loopSound = std::make_shared<DEVizedu2::Stream>(GraveLoopSoundFile);
    gongSound = DEVizedu2::ResourceManager::get<DEVizedu2::Sound>(GraveGongSoundFile);
    // Started at once but silent; update raises the volume when the player comes within hearing.
    loopSound->play();
    loopSound->setVolume(0.0f);
}

void Grave::spawnIdleEmitters()
{
    if (!DEVizedu2::ParticleManager::current()) {
        return;
    }
    const DEVizedu2::Particle spark = DEVizedu2::particleTemplateAt(position());
    const auto* place = getComponent<DEVizedu2::TransformComponent>();
    const float depth = place ? place->zOrder : 0.0f;
    const char* image = sparkImageOf(*heldGhost);
    // One depth for each emitter, so idleEmitters must not have more entries than this array.
    const float depths[] = {depth + SparkDepthStep, depth - SparkDepthStep};
    for (std::size_t i = 0; i < idleEmitters.size(); ++i) {
        idleEmitters[i] = DEVizedu2::addEmitter(DEVizedu2::ParticleEffect::GraveIdle, spark, depths[i], image);
    }
}

void Grave::update(float dt)
{
    // Full progress drains away in DecayTime seconds, so hits must come faster than it decays.
    // This runs before the returns below, whether or not a player is near.
    progress = std::max(0.0f, progress - dt / DecayTime);
    const Zarkin* player = Zarkin::instance;
    const DEVizedu2::TransformComponent* playerPlace = player ? transformOf(player) : nullptr;
    if (!heldGhost || !playerPlace || !loopSound) {
        return;
    }
    const Vec2 apart = playerPlace->position - position();
    const float distanceSq = apart.dot(apart);
    const float hearing = hearingRangeSq();
    // With a hearing range squared of 40000, the hum is silenced from 200 units on and left
    // untouched beyond about 245.
    if (distanceSq > SilenceBeyondHearing * hearing) {
        return;
    }
    if (distanceSq >= hearing) {
        loopSound->setVolume(0.0f);
        return;
    }
    if (!loopSound->isPlaying()) {
        loopSound->play();
    }
    // Squaring makes the hum fall off smoothly: 0.7² × 0.5 = 0.245 at the grave, about 0.061 at
    // half the squared range and 0 at its edge.
    const float loudness = HumLoudness - HumLoudness * distanceSq / hearing;
    loopSound->setVolume(loudness * loudness * HumScale);
}

void Grave::onVaskming(const DEVizedu2::Event* event)
{
    const auto* hit = dynamic_cast<const VaskmingEvent*>(event);
    if (!heldGhost || !hit) {
        return;
    }
    const Vec2 grave = position();
    const Vec2 apart = Vec2{hit->x, hit->y} - grave;
    // Measured from the point carried by the event, not from the player's present position.
    if (apart.dot(apart) > reachSq()) {
        return;
    }
    // Removes the rise and sinking of an earlier hit, which would otherwise still be queued ahead
    // of the new moves.
    if (DEVizedu2::ActionComponent* script = heldGhost->actions()) {
        script->clear();
    }
    // Without a "Grave_StickyAmount" one hit is an endless step, which the clamp makes a full summon.
    progress = stickyAmount == 0.0f ? 1.0f : std::clamp(progress + 1.0f / stickyAmount, 0.0f, 1.0f);
    // The height follows progress: at 0.5 the ghost rises half of vDistance above the grave.
    const Vec2 risePoint{grave.x, grave.y + vDistance * progress};
    if (progress < 1.0f) {
        playPartialSummon(risePoint);
    } else {
        summon(risePoint);
    }
}

// Lane 0 moves the ghost up and back down while lane 1 fades it in and out over the same times, so
// the two lanes have to be changed together.
void Grave::playPartialSummon(const Vec2& risePoint)
{
    using namespace DEVizedu2;
    if (ActionComponent* script = heldGhost->actions()) {
        const Vec2 grave = position();
        // A higher rise takes longer to sink: a decayModifier of 2 gives 1 second at a progress of
        // 0.5.
        const float sinkTime = decayModifier * progress;
        script->addAction(new MoveTo(heldGhost, snapTime, risePoint.x, risePoint.y, true), 0);
        script->addAction(new EaseOut(new MoveTo(heldGhost, sinkTime, grave.x, grave.y, true), SinkEaseRate), 0);
        script->addAction(new FadeTo(heldGhost, snapTime, progress, true), 1);
        // decayModifier is also the easing rate here, so changing the setting alters the shape of
        // the fade as well as its length.
        script->addAction(new EaseOut(new FadeTo(heldGhost, sinkTime, 0.0f, true), decayModifier), 1);
    }
    for (ParticleEmitter* emitter : idleEmitters) {
        if (!emitter) {
            continue;
        }
        emitter->pushOutward(SparkPush, measuredFrameTime());
        // Only the first liveCount entries of the pool are in use. Particles that live through two
        // hits grow twice, to 2.25 times their size.
        for (int i = 0; i < emitter->liveCount; ++i) {
            emitter->pool[static_cast<std::size_t>(i)].size *= SparkGrowth;
        }
    }
}

void Grave::summon(const Vec2& risePoint)
{
    using namespace DEVizedu2;
    DEVizedu2::playSound(gongSound);
    if (loopSound) {
        loopSound->stop();
    }
    // The queued actions go on using the ghost after heldGhost is cleared below, so they are given
    // this copy.
    BaseGhost* ghost = heldGhost;
    if (GraphicsComponent* looks = ghost->graphics()) {
        // onVaskming has already cleared the queued fades, so nothing pulls the alpha down again.
        looks->color.a = 1.0f;
    }
    const TransformComponent* place = ghost->transform();
    // Read before any scaling, so that the shrink returns to the true size: a scale of 80 swells
    // to 100 and goes back to 80.
    const Vec2 scale = place ? place->scale : Vec2{1.0f, 1.0f};
    if (ActionComponent* script = ghost->actions()) {
        script->addAction(new MoveTo(ghost, snapTime, risePoint.x, risePoint.y, true), 0);
        script->addAction(new ScaleTo(ghost, SwellTime, SwellFactor * scale.x, SwellFactor * scale.y, true), 0);
        script->addAction(new ScaleTo(ghost, ShrinkTime, scale.x, scale.y, true), 0);
        script->addAction(new Wait(PauseBeforePickUp, true), 0);
        // Comes last on its lane, 0.6 seconds after the rise ends (0.05 + 0.25 + 0.3).
        script->addAction(new CallFunc(Delegate<void()>(ghost, &BaseGhost::pickUp)), 0);

        // From upright the angle goes to 0.5, -0.5, 0.5 and -0.5 radians in turn. The closing
        // RotateTo names an absolute angle, so the ghost ends upright without summed rounding
        // errors. The wobble takes 1 second in all.
        script->addAction(new RotateBy(ghost, WobbleQuarterTime, WobbleAngle, true), 1);
        script->addAction(new RotateBy(ghost, 2.0f * WobbleQuarterTime, -2.0f * WobbleAngle, true), 1);
        script->addAction(new RotateBy(ghost, 2.0f * WobbleQuarterTime, 2.0f * WobbleAngle, true), 1);
        script->addAction(new RotateBy(ghost, 2.0f * WobbleQuarterTime, -2.0f * WobbleAngle, true), 1);
        script->addAction(new RotateTo(ghost, WobbleQuarterTime, 0.0f, true), 1);
    }
    // From here on the grave is spent: update returns before it could start the stopped hum again.
    heldGhost = nullptr;
    // Taken by reference, so that the null assigned below clears the entry in idleEmitters and the
    // grave keeps no pointer to an emitter it has given up.
    for (ParticleEmitter*& emitter : idleEmitters) {
        if (!emitter) {
            continue;
        }
        emitter->particleUpdater = std::make_unique<ParticleUpdaters::GraveIdleDone>();
        // No new sparks appear, while those already in the air are finished by the updater set
        // above.
        emitter->emitting = false;
        emitter = nullptr;
    }
    playSummonFlash();
}

void Grave::playSummonFlash()
{
    using namespace DEVizedu2;
    const auto* place = getComponent<TransformComponent>();
    // Starts as tall as the grave; the first move on lane 1 relies on this same height.
    const float height = place ? place->scale.y : 0.0f;
    Objects::TexturedNode* flash = Objects::TexturedNode::create(SummonFlashTexture, FlashWidth, height, true);
    if (!flash) {
        return;
    }
    auto* script = new ActionComponent;
    flash->addComponent(script);
    if (auto* flashPlace = flash->getComponent<TransformComponent>()) {
        flashPlace->zOrder = (place ? place->zOrder : 0.0f) + FlashDepthStep;
        flashPlace->position = position();
    }
    if (auto* looks = flash->getComponent<GraphicsComponent>()) {
        // Fully transparent, so nothing shows during the opening wait of 0.25 seconds.
        looks->color = {1.0f, 1.0f, 1.0f, 0.0f};
    }
    // A thin white beam shoots up from the grave and fades.
    auto* beam = new ActionList;
    // Lane 0 stretches and narrows the beam, then removes the node after 1.25 seconds in all. A
    // change to these times has to be matched on lane 1.
    beam->addAction(new Wait(0.25f, true), 0);
    beam->addAction(new ScaleTo(flash, 0.3f, 16.0f, 256.0f, true), 0);
    beam->addAction(new ScaleTo(flash, 0.2f, 3.0f, 512.0f, true), 0);
    beam->addAction(new ScaleTo(flash, 0.2f, 3.0f, 2048.0f, true), 0);
    beam->addAction(new Wait(0.3f, true), 0);
    beam->addAction(new Kill(flash, true), 0);

    beam->addAction(new Wait(0.25f, true), 1);
    // Scaling works from the centre, so the beam is raised by half of what it grows and its foot
    // stays on the grave. From a height of 64 it rises 96; growing from 256 to 512 takes 128, and
    // from 512 to 2048 takes 768.
    beam->addAction(new MoveBy(flash, 0.3f, 0.0f, (256.0f - height) * 0.5f, true), 1);
    beam->addAction(new MoveBy(flash, 0.2f, 0.0f, 128.0f, true), 1);
    beam->addAction(new MoveBy(flash, 0.2f, 0.0f, 768.0f, true), 1);

    beam->addAction(new Wait(0.25f, true), 2);
    beam->addAction(new FadeTo(flash, 0.5f, 0.6f, true), 2);
    beam->addAction(new Wait(0.2f, true), 2);
    beam->addAction(new Wait(0.2f, true), 2);
    beam->addAction(new FadeTo(flash, 0.3f, 0.0f, true), 2);
    // The whole list is added as a single action, with its three lanes running inside it.
    script->addAction(beam, 0);
}

} // namespace ZarkinVask
