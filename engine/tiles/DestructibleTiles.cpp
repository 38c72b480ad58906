#include "engine/tiles/DestructibleTiles.h"

#include <array>
#include <memory>

#include "engine/actions/ActionList.h"
#include "engine/actions/ActionSystem.h"
#include "engine/actions/ScriptActions.h"
#include "engine/actions/SoundActions.h"
#include "engine/core/Core.h"
#include "engine/graphics/particles/EmitterPlacement.h"
#include "engine/graphics/particles/ParticleEmitter.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/physics/TileCollision.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "engine/tiles/LevelSystem.h"
#include "engine/tiles/TileLayer.h"
#include "engine/tiles/TileMap.h"
#include "engine/tiles/TileSet.h"

namespace DEVizedu2 {

namespace {

// Above the terrain and the objects standing on it.
constexpr float DestructionParticleDepth = 1001.0f;
constexpr const char* DebrisTexture = "Resources/Particles/DestructibleTile_Debris_01.png";
constexpr const char* DustTextures[] = {"Resources/Particles/BombSmoke_Gray_02.png",
                                        "Resources/Particles/BombSmoke_Gray_03.png"};

struct CellOffset {
    int dx;
    int dy;
};

// The side neighbours first, then the diagonals, in the order a pass visits them.
constexpr std::array<CellOffset, 8> Neighbours{{
    {1, 0}, {-1, 0}, {0, 1}, {0, -1},
    {1, 1}, {1, -1}, {-1, -1}, {-1, 1},
}};
constexpr std::size_t SideNeighbourCount = 4;

bool insideGrid(const TileMap& map, int x, int y)
{
    return x >= 0 && y >= 0 && static_cast<unsigned>(x) < map.width && static_cast<unsigned>(y) < map.height;
}

// A shared handle, held for the length of a pass, of the level system's current map.
std::shared_ptr<TileMap> levelTileMap()
{
    LevelSystem* level = Core::system<LevelSystem>();
    return level ? level->getTileMap() : nullptr;
}

// The next ring around a fallen tile: its explosion sound at once, then, one delay later, a pass around it
// over its side neighbours.
void scheduleNextRing(int cellX, int cellY, float delay)
{
    ActionSystem* actions = Core::system<ActionSystem>();
    if (!actions) {
        return;
    }
    auto* list = new ActionList;
    list->addAction(new PlaySoundAction(ResourceManager::get<Sound>(DestroySurroundingTiles::TileExplodeSound)), 0);
    list->addAction(new Wait(delay, true), 0);
    list->addAction(new DestroySurroundingTiles(cellX, cellY, delay, false), 0);
    actions->addList(list, true);
}

} // namespace

bool isDestructibleTileCollisionId(int tileCollisionId)
{
    return tileCollisionId >= toInt(TileCollisionId::DestructibleSolid) &&
           tileCollisionId <= toInt(TileCollisionId::DestructibleSlopeSW);
}

int destroyTile(TileMap& map, int cellX, int cellY)
{
    if (map.layers.empty() || !map.tileSet || !insideGrid(map, cellX, cellY)) {
        return 0;
    }
    const int tileId = map.tileAt(TerrainLayer, cellX, cellY);
    if (tileId == 0) {
        return 0;
    }
    const int collisionId = map.tileSet->collisionIdOf(tileId);
    if (!isDestructibleTileCollisionId(collisionId)) {
        return 0;
    }
    map.layers[TerrainLayer]->setTile(static_cast<unsigned>(cellX), static_cast<unsigned>(cellY),
                                      map.tileSet->replacementIdOf(tileId));
    spawnTileDestructionParticles(cellX, cellY, collisionId);
    return collisionId;
}

void spawnTileDestructionParticles(int cellX, int cellY, int tileCollisionId)
{
    const std::shared_ptr<TileMap> map = levelTileMap();
    ParticleManager* particles = ParticleManager::current();
    if (!map || !particles) {
        return;
    }
    // Cells are square for the particles: the tile width stands for both axes.
    const float tileSize = static_cast<float>(map->tileWidth);
    const Particle particleTemplate =
        particleTemplateAt({map->origin.x + static_cast<float>(cellX) * tileSize + tileSize / 2.0f,
                            map->origin.y - static_cast<float>(cellY) * tileSize - tileSize / 2.0f});

    // The collision id rides in the owner id: the presets read it to shape slope debris and take no owner.
    const auto collisionId = static_cast<unsigned>(tileCollisionId);
    particles->addEmitter(new ParticleEmitter(ParticleEffect::DestructibleTileDebris, particleTemplate,
                                              DestructionParticleDepth, DebrisTexture, collisionId));
    for (const char* dust : DustTextures) {
        particles->addEmitter(new ParticleEmitter(ParticleEffect::DestructibleTileDust, particleTemplate,
                                                  DestructionParticleDepth, dust, collisionId));
    }
}

DestroySurroundingTiles::DestroySurroundingTiles(int cellX, int cellY, float delay, bool includeDiagonals)
    : cellX(cellX), cellY(cellY), delay(delay), includeDiagonals(includeDiagonals)
{
}

void DestroySurroundingTiles::execute()
{
    const std::shared_ptr<TileMap> map = levelTileMap();
    if (!map || map->layers.empty() || !insideGrid(*map, cellX, cellY)) {
        return;
    }
    const std::size_t visited = includeDiagonals ? Neighbours.size() : SideNeighbourCount;
    for (std::size_t i = 0; i < visited; ++i) {
        const int x = cellX + Neighbours[i].dx;
        const int y = cellY + Neighbours[i].dy;
        if (!insideGrid(*map, x, y)) {
            return;
        }
        if (destroyTile(*map, x, y) != 0) {
            scheduleNextRing(x, y, delay);
        }
    }
}

} // namespace DEVizedu2
