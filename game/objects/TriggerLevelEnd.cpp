/*
 * Counts the level's graves at contacts and, when the player is the one touching, compares that
 * count with the ghosts in all the player's slots; the end of the contact drops the result.
 */
#include "game/objects/TriggerLevelEnd.h"

#include "engine/objects/TypeRegistry.h"
#include "engine/physics/CollisionEvent.h"
#include "game/flow/level/Level.h"
#include "game/objects/PlayerContact.h"
#include "game/player/hero/Zarkin.h"

namespace ZarkinVask {

namespace {

const DEVizedu2::TypeRegistration<TriggerLevelEnd> registration("TriggerLevelEnd");

unsigned heldGhosts(const Zarkin& player)
{
    unsigned held = 0;
    for (const auto& ghosts : player.slotGhosts) {
        held += static_cast<unsigned>(ghosts.size());
    }
    return held;
}

} // namespace

TriggerLevelEnd::TriggerLevelEnd()
{
    connect(DEVizedu2::CollisionEndEvent, DEVizedu2::EventHandler(this, &TriggerLevelEnd::onCollisionEnd));
}

void TriggerLevelEnd::onTrigger(const DEVizedu2::Event* event)
{
    if (!otherBody(*this, event)) {
        return;
    }
    graveCount = Levels::Level::countGraves();
    if (isPlayerContact(*this, event)) {
        // The counts must be equal: 5 ghosts against 4 graves give false, 0 against 0 give true.
        allGathered = heldGhosts(*Zarkin::instance) == graveCount;
    }
}

void TriggerLevelEnd::onCollisionEnd(const DEVizedu2::Event* event)
{
    if (isPlayerContact(*this, event)) {
        allGathered = false;
    }
}

} // namespace ZarkinVask
