/*
 * Turns the player's touch into one point on the HUD counter. The collision handler does no more
 * than set collected; update acts on that flag, flying the object towards the player until
 * flyElapsed reaches flyDuration, and calls count on the update after that. count ends the object
 * through destroyRequested, which update also reads so that the point is given once.
 */
#include "game/player/ghosts/CollectableGhost.h"

#include "engine/graphics/particles/EmitterPlacement.h"
#include "engine/objects/TransformComponent.h"
#include "engine/objects/TypeRegistry.h"
#include "engine/physics/CollisionEvent.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "game/flow/level/Level.h"
#include "game/player/ghosts/BaseGhost.h"
#include "game/player/hero/PlayerParts.h"
#include "game/player/hero/Zarkin.h"

namespace ZarkinVask {

namespace {

const DEVizedu2::TypeRegistration<CollectableGhost> registration("CollectableGhost");

constexpr float FlightPullAtEnd = 0.5f; // the share of the remaining way closed per update, reached at the end
constexpr float SparkDepthStep = 1.0f;  // the sparks behind the collectable
constexpr const char* SparkImage = "Resources/Particles/Ghost_Collectable_MagicSpark_01.png";

} // namespace

CollectableGhost::CollectableGhost()
    : pickUpSound(DEVizedu2::ResourceManager::get<DEVizedu2::Sound>(GhostPickUpSoundFile))
{
}

void CollectableGhost::initialize()
{
    connectFor(DEVizedu2::CollisionStartEvent, static_cast<int>(id),
               DEVizedu2::EventHandler(this, &CollectableGhost::onCollisionStart));
}

void CollectableGhost::onCollisionStart(const DEVizedu2::Event* event)
{
    const auto* contact = DEVizedu2::asCollisionEvent(event);
    // The world map shows collectables where no player exists.
    if (collected || !contact || !Zarkin::instance || event->name != DEVizedu2::CollisionStartEvent) {
        return;
    }
    const int self = static_cast<int>(id);
    const int player = static_cast<int>(Zarkin::instance->id);
    // Either side of the pair may be this object, so both orders are tested.
    if ((contact->objectIdA == self && contact->objectIdB == player) ||
        (contact->objectIdB == self && contact->objectIdA == player)) {
        collected = true;
    }
}

void CollectableGhost::update(float dt)
{
    // Should another update arrive after count has requested the deletion, the second test keeps
    // it from adding another point.
    if (!collected || destroyRequested) {
        return;
    }
    if (flyElapsed >= flyDuration) {
        count();
        return;
    }
    // The time runs on without a player or a transform, so a touched collectable still counts.
    flyElapsed += dt;
    const Zarkin* player = Zarkin::instance;
    const DEVizedu2::TransformComponent* target = player ? transformOf(player) : nullptr;
    auto* place = getComponent<DEVizedu2::TransformComponent>();
    if (target && place) {
        // The pull grows with the time flown: with dt 0.05 and a duration of 0.12 the three moves
        // close 0.21, 0.42 and 0.63 of the remaining way, and the fourth update counts.
        const float pull = flyElapsed / flyDuration * FlightPullAtEnd;
        place->position += (target->position - place->position) * pull;
    }
}

void CollectableGhost::count()
{
    DEVizedu2::playSound(pickUpSound);
    Levels::Level* level = Levels::Level::current();
    // Without a level or a HUD no point is added, but the collectable is still deleted.
    if (level && level->hud) {
        ScoreCounter& counter = level->hud->scoreCounter;
        counter.setCount(counter.count + 1);
    }
    destroyRequested = true;
    if (const auto* place = getComponent<DEVizedu2::TransformComponent>()) {
        DEVizedu2::addEmitter(DEVizedu2::ParticleEffect::CollectableGhostCollected,
                              DEVizedu2::Particle::templateAt(place->position), place->zOrder - SparkDepthStep, SparkImage);
    }
}

} // namespace ZarkinVask
