#include "engine/tiles/TileSet.h"

#include <algorithm>
#include <fstream>

#include "engine/serialization/Serializer.h"

namespace DEVizedu2 {

namespace {

// Reads the elements of an int array member into out, as many as out holds.
void readIntArray(VirtualReader& reader, const char* key, std::vector<int>& out)
{
    if (!reader.hasKey(key) || !reader.enter(key, VirtualReader::KindArray)) {
        return;
    }
    const unsigned count = std::min<unsigned>(reader.size(), static_cast<unsigned>(out.size()));
    for (unsigned i = 0; i < count; ++i) {
        reader.readAt(i, out[i]);
    }
    reader.leave();
}

} // namespace

TileSet::TileSet(const std::string& file) : fileName(file)
{
    std::ifstream in(file);
    Serializer serializer(Serializer::ReadMode);
    if (in.is_open()) {
        serializer.reader->parse(in, file);
    }
    VirtualReader& reader = *serializer.reader;
    reader.read("Name", name);
    reader.read("Image", image);
    if (reader.enter("Dimensions", VirtualReader::KindObject)) {
        reader.read("TileSize", tileSize);
        reader.read("Width", columns);
        reader.read("Height", rows);
        reader.leave();
    }
    buildMeshes();
    collisionIds.assign(tileCount(), 0);
    replacementIds.assign(tileCount(), 0);
    readIntArray(reader, "TileCollisionIDs", collisionIds);
    readIntArray(reader, "TileIDAfterDestruction", replacementIds);
}

TileSet::~TileSet() = default;

int TileSet::collisionIdOf(int tileId) const
{
    if (tileId < 1 || static_cast<unsigned>(tileId) > collisionIds.size()) {
        return 0;
    }
    return collisionIds[static_cast<std::size_t>(tileId - 1)];
}

int TileSet::replacementIdOf(int tileId) const
{
    if (tileId < 1 || static_cast<unsigned>(tileId) > replacementIds.size()) {
        return 0;
    }
    return replacementIds[static_cast<std::size_t>(tileId - 1)];
}

Mesh* TileSet::meshAt(unsigned x, unsigned y) const
{
    if (x >= meshes.size() || y >= meshes[x].size()) {
        return nullptr;
    }
    return meshes[x][y];
}

void TileSet::cellOf(int tileId, unsigned& x, unsigned& y) const
{
    if (columns == 0 || tileId < 1) {
        x = 0;
        y = 0;
        return;
    }
    const auto index = static_cast<unsigned>(tileId - 1);
    x = index % columns;
    y = index / columns;
}

void TileSet::buildMeshes()
{
}

} // namespace DEVizedu2
