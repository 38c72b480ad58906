#include "engine/tiles/TileMap.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "engine/resources/ResourceManager.h"
#include "engine/serialization/JsonFile.h"
#include "engine/serialization/Serializer.h"
#include "engine/tiles/TileLayer.h"
#include "engine/tiles/TileSet.h"

namespace DEVizedu2 {

namespace {

// Cells a map may declare: far beyond any level, well within memory for a few layers.
constexpr std::uint64_t MaxCells = 1 << 22;

// The length of the longest "LayerData" array of the layers the reader is in.
std::uint64_t longestLayerData(VirtualReader& reader)
{
    std::uint64_t longest = 0;
    for (unsigned index = 0; index < reader.size(); ++index) {
        if (reader.enterIndex(index, VirtualReader::KindObject)) {
            if (reader.enter("LayerData", VirtualReader::KindArray)) {
                longest = std::max<std::uint64_t>(longest, reader.size());
                reader.leave();
            }
            reader.leave();
        }
    }
    return longest;
}

} // namespace

TileMap::TileMap(const std::string& file) : fileName(file)
{
    JsonFile in(file);
    if (in.opened()) {
        read(in.serializer());
    }
}

TileMap::~TileMap()
{
    clearLayers();
    tileSet.reset();
}

void TileMap::read(Serializer& serializer)
{
    if (!serializer.reader) {
        return;
    }
    VirtualReader& reader = *serializer.reader;
    reader.read("Name", name);
    std::string tileSetFile;
    reader.read("TileSet", tileSetFile);
    tileSet = ResourceManager::get<TileSet>(tileSetFile);
    if (reader.enter("Dimensions", VirtualReader::KindObject)) {
        reader.read("Width", width);
        reader.read("Height", height);
        unsigned layerCount = 0; // given by the files, not needed: the layers are counted as they are read
        reader.read("LayerCount", layerCount);
        reader.leave();
    }
    tileWidth = tileSet ? tileSet->tileSize : 0;
    tileHeight = tileWidth;
    if (!reader.enter("Data", VirtualReader::KindObject)) {
        return;
    }
    if (reader.enter("Layers", VirtualReader::KindArray)) {
        // Every layer holds a cell for each of width x height, so the declared size must be one the data
        // can fill.
        const std::uint64_t cells = static_cast<std::uint64_t>(width) * height;
        if (reader.size() > 0 && (cells > MaxCells || cells > longestLayerData(reader))) {
            std::fprintf(stderr,
                         "Zarkin Vask: the tile map \"%s\" declares %u x %u cells, more than its layers hold or "
                         "more than %llu; it has no layers.\n",
                         fileName.c_str(), width, height, static_cast<unsigned long long>(MaxCells));
            width = 0;
            height = 0;
            reader.leave();
            reader.leave();
            return;
        }
        for (unsigned index = 0; index < reader.size(); ++index) {
            if (!reader.enterIndex(index, VirtualReader::KindObject)) {
                continue;
            }
            int zOrder = 0;
            reader.read("ZOrder", zOrder);
            auto* layer = new TileLayer(*this, width, height);
            layers.push_back(layer);
            layer->setZOrder(zOrder);
            if (reader.enter("LayerData", VirtualReader::KindArray)) {
                const auto count = static_cast<unsigned>(std::min<std::uint64_t>(reader.size(), cells));
                for (unsigned i = 0; i < count; ++i) {
                    int tileId = 0;
                    reader.readAt(i, tileId);
                    layer->setTile(i % width, i / width, tileId);
                }
                reader.leave();
            }
            reader.leave();
        }
        reader.leave();
    }
    reader.leave();
}

void TileMap::clearLayers()
{
    // Emptied first, so nothing that a node's deletion reaches finds a half-deleted layer in the list.
    const std::vector<TileLayer*> doomed = std::move(layers);
    layers.clear();
    for (TileLayer* layer : doomed) {
        delete layer;
    }
}

int TileMap::tileAt(unsigned layer, int x, int y) const
{
    if (layer >= layers.size() || x < 0 || y < 0 || static_cast<unsigned>(x) >= width ||
        static_cast<unsigned>(y) >= height) {
        return 0;
    }
    return layers[layer]->tileAt(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

int TileMap::collisionIdAt(unsigned layer, int x, int y) const
{
    const int tileId = tileAt(layer, x, y);
    return tileId != 0 && tileSet ? tileSet->collisionIdOf(tileId) : 0;
}

} // namespace DEVizedu2
