#include "game/player/ghosts/GhostMotion.h"

#include "engine/core/Core.h"
#include "engine/math/Vec2.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/physics/TileCollision.h"
#include "engine/tiles/LevelSystem.h"
#include "game/player/ghosts/BaseGhost.h"
#include "game/player/ghosts/GhostGeometry.h"
#include "game/player/hero/PlayerParts.h"
#include "game/player/hero/Zarkin.h"

namespace ZarkinVask {

namespace {

using DEVizedu2::Vec2;

constexpr float RecallStrength = 1000.0f;
constexpr float RecallFarthest = 1000.0f;   // a recalled ghost farther than this is first brought closer
constexpr float RecallFarthestUp = 500.0f;  // how far above or below the player it is brought
constexpr float RecallFastSpeedSq = 500000.0f; // squared speed from which a strike no longer pulls
constexpr float RayReach = 64.0f;            // terrain within this distance counts as above or below
constexpr Vec2 Up{0.0f, 1.0f};
constexpr Vec2 Down{0.0f, -1.0f};

bool hasTileMap()
{
    // The handle itself, not a copy of it: every resting ghost asks every step.
    const DEVizedu2::LevelSystem* level = DEVizedu2::Core::system<DEVizedu2::LevelSystem>();
    return level && level->tileMap;
}

} // namespace

void pullTowardsPlayer(BaseGhost* ghost, RecallPull pull)
{
    const Zarkin* player = Zarkin::instance;
    const DEVizedu2::TransformComponent* playerPlace = player ? transformOf(player) : nullptr;
    DEVizedu2::TransformComponent* place = ghost->transform();
    if (!playerPlace || !place) {
        return;
    }
    const Vec2 apart = place->position - playerPlace->position;
    const float distance = apart.length();
    // A ghost on the player's position is pushed by its tiny offset as it is.
    const Vec2 away = apart.isZero() ? apart : apart / distance;
    if (distance > RecallFarthest) {
        place->position = playerPlace->position + Vec2{RecallFarthest * away.x, RecallFarthestUp * away.y};
    }
    DEVizedu2::KinematicsComponent* body = ghost->body();
    if (!body) {
        return;
    }
    if (pull == RecallPull::OnlyWhenSlow && body->velocity.dot(body->velocity) >= RecallFastSpeedSq) {
        return;
    }
    body->velocity += -RecallStrength * away * body->inverseMass;
}

void stopUnderWaterCeiling(BaseGhost* ghost)
{
    Vec2 centre;
    float width = 0.0f;
    if (!hasTileMap() || !getColliderBounds(ghost, &centre, &width, nullptr)) {
        return;
    }
    const int water = DEVizedu2::tileCollisionIdAt(DEVizedu2::WaterLayer, centre);
    if (water != DEVizedu2::toInt(DEVizedu2::TileCollisionId::Water) &&
        water != DEVizedu2::toInt(DEVizedu2::TileCollisionId::WaterSurface)) {
        return;
    }
    DEVizedu2::KinematicsComponent* body = ghost->body();
    // The side rays start a unit inside the collider's edge.
    for (const float x : {centre.x - width + 1.0f, centre.x, centre.x + width - 1.0f}) {
        if (castWorldRay({x, centre.y}, Up) < RayReach && body) {
            body->velocity.y = 0.0f;
        }
    }
}

bool hasGroundBelow(const BaseGhost* ghost)
{
    Vec2 centre;
    float width = 0.0f;
    if (!hasTileMap() || !getColliderBounds(ghost, &centre, &width, nullptr)) {
        return false;
    }
    for (const float x : {centre.x - width, centre.x, centre.x + width}) {
        if (castWorldRay({x, centre.y}, Down) < RayReach) {
            return true;
        }
    }
    return false;
}

} // namespace ZarkinVask
