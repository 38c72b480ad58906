#include "engine/serialization/Vec2Json.h"
#include "engine/tiles/LevelSystem.h"

#include <cmath>

#include "engine/core/Core.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/resources/ResourceManager.h"
#include "engine/serialization/Serializer.h"
#include "engine/tiles/TileLayer.h"
#include "engine/tiles/TileMap.h"

namespace DEVizedu2 {

namespace {

// A level's cell size, truncated toward zero to whole units; a negative size gives 0.
unsigned wholeUnits(float size)
{
    return size > 0.0f ? static_cast<unsigned>(std::trunc(size)) : 0u;
}

} // namespace

LevelSystem::LevelSystem() : ISystem(Type) {}

LevelSystem::~LevelSystem()
{
    tileMap.reset();
}

void LevelSystem::loadLevel(Serializer& levelFile)
{
    if (ObjectFactory::instance) {
        ObjectFactory::instance->loadLevelObjects(levelFile);
    }
    if (!levelFile.reader || !levelFile.reader->enter("TileMap", VirtualReader::KindObject)) {
        return;
    }
    VirtualReader& reader = *levelFile.reader;
    std::string file;
    reader.read("File", file);
    Vec2 position;
    const bool hasPosition = readVec2(reader, "Position", position);
    Vec2 scale;
    const bool hasScale = readVec2(reader, "Scale", scale);
    reader.leave();

    setTileMap(file);
    if (!tileMap) {
        return;
    }
    // A section without "Position" or "Scale" keeps the map's own origin or tile size.
    if (hasPosition) {
        tileMap->origin = position;
        for (TileLayer* layer : tileMap->layers) {
            layer->placeAllNodes();
        }
    }
    if (hasScale) {
        tileMap->tileHeight = wholeUnits(scale.y);
        tileMap->tileWidth = wholeUnits(scale.x);
        for (TileLayer* layer : tileMap->layers) {
            layer->setTileSize(tileMap->tileWidth, tileMap->tileHeight);
        }
    }
}

void LevelSystem::setTileMap(const std::string& file)
{
    tileMap = findTileMap(file);
}

std::shared_ptr<TileMap> LevelSystem::findTileMap(const std::string& file) const
{
    return ResourceManager::get<TileMap>(file);
}

void LevelSystem::unloadTileMap()
{
    if (tileMap) {
        tileMap->clearLayers();
        // A map without its layers is no use to a later level, and a restarted level would be handed it from
        // the cache: the entry goes, so the next load reads the file again.
        ResourceManager::getBucket<TileMap>().unload(tileMap->fileName);
    }
    tileMap.reset();
}

} // namespace DEVizedu2
