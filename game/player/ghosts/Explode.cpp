/*
 * Breaks tiles and throws particles at the bomb's position in one call. execute runs three
 * independent steps, each reading the ghost's transform for itself, so a tile step that gives up
 * does not hold back the smoke or the sparks. The tile step is split in two: the cell under the
 * bomb is destroyed directly, while its neighbours are left to an action chain that runs on after
 * this action is done.
 */
#include "game/player/ghosts/Explode.h"

#include <algorithm>
#include <string>

#include "engine/actions/ActionList.h"
#include "engine/actions/ActionSystem.h"
#include "engine/actions/ScriptActions.h"
#include "engine/core/Core.h"
#include "engine/graphics/particles/EmitterPlacement.h"
#include "engine/math/FloorToInt.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/TileCollision.h"
#include "engine/tiles/DestructibleTiles.h"
#include "engine/tiles/LevelSystem.h"
#include "engine/tiles/TileMap.h"
#include "game/player/ghosts/kinds/BombGhost.h"

namespace ZarkinVask {

namespace {

constexpr const char* SmokeImageA = "Resources/Particles/BombSmoke_Gray_02.png";
constexpr const char* SmokeImageB = "Resources/Particles/BombSmoke_Gray_03.png";
constexpr const char* SparkImage = "Resources/Particles/BombSparks_Yellow_01.png";
constexpr float SmokeDepthOffset = -1.0f;
// Slightly in front of the smoke: for a bomb at zOrder 5 the smoke lies at 4 and the sparks at
// 4.01, both behind the bomb.
constexpr float SparkDepthOffset = -0.99f;

void addUnownedEmitter(DEVizedu2::ParticleEffect effect, const DEVizedu2::TransformComponent& place, float depthOffset,
                       const char* image)
{
    DEVizedu2::addEmitter(effect, DEVizedu2::particleTemplateAt(place.position), place.zOrder + depthOffset, image);
}

} // namespace

void Explode::execute()
{
    destroyTiles();
    spawnSmoke();
    spawnSparks();
}

void Explode::destroyTiles()
{
    DEVizedu2::LevelSystem* level = DEVizedu2::Core::system<DEVizedu2::LevelSystem>();
    const std::shared_ptr<DEVizedu2::TileMap> map = level ? level->getTileMap() : nullptr;
    const DEVizedu2::TransformComponent* place = ghost->transform();
    if (!map || map->layers.empty() || !place) {
        return;
    }
    const DEVizedu2::Vec2 cell = DEVizedu2::worldToTileCell(map.get(), place->position);
    const auto width = static_cast<float>(map->width);
    const auto height = static_cast<float>(map->height);
    // Tested before rounding and with an open upper end: on a map 40 wide, 39.9 passes and becomes
    // cell 39, while 40.0 and -0.1 are refused instead of being clamped onto an edge tile.
    if (cell.x < 0.0f || cell.x >= width || cell.y < 0.0f || cell.y >= height) {
        return;
    }
    const int cellX = std::clamp(DEVizedu2::floorToInt(cell.x), 0, static_cast<int>(map->width) - 1);
    const int cellY = std::clamp(DEVizedu2::floorToInt(cell.y), 0, static_cast<int>(map->height) - 1);
    // The chain is given the cell numbers and not the ghost, so it does not need the bomb once the
    // wait ends. Without an action system the neighbours stay, and the centre tile still breaks.
    if (DEVizedu2::ActionSystem* actions = DEVizedu2::Core::system<DEVizedu2::ActionSystem>()) {
        auto* chain = new DEVizedu2::ActionList;
        chain->addAction(new DEVizedu2::Wait(FirstRingDelay, true), 0);
        chain->addAction(new DEVizedu2::DestroySurroundingTiles(cellX, cellY, BombGhost::tileDestroyDelay, true), 0);
        actions->addList(chain, true);
    }
    DEVizedu2::destroyTile(*map, cellX, cellY);
}

void Explode::spawnSmoke()
{
    if (const DEVizedu2::TransformComponent* place = ghost->transform()) {
        addUnownedEmitter(DEVizedu2::ParticleEffect::BombExplosionSmoke, *place, SmokeDepthOffset, SmokeImageA);
        addUnownedEmitter(DEVizedu2::ParticleEffect::BombExplosionSmoke, *place, SmokeDepthOffset, SmokeImageB);
    }
}

void Explode::spawnSparks()
{
    if (const DEVizedu2::TransformComponent* place = ghost->transform()) {
        addUnownedEmitter(DEVizedu2::ParticleEffect::BombExplosionSpark, *place, SparkDepthOffset, SparkImage);
    }
}

} // namespace ZarkinVask
