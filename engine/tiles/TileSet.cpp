/*
 * Reads a tile set's description and prepares what tile layers look up per tile id: the image
 * cell, its mesh, the collision id and the replacement id. The constructor settles the grid size
 * first, since the meshes and both id arrays are sized from it. A layer turns an id into a cell
 * with cellOf and passes that cell to meshAt. The lookups check their ranges, so a set with no
 * cells answers with 0 or null.
 */
#include "engine/tiles/TileSet.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "engine/resources/ResourceManager.h"
#include "engine/serialization/JsonFile.h"
#include "engine/serialization/Serializer.h"

namespace DEVizedu2 {

namespace {

// A set's picture is cut into at most this many tiles; more is a damaged file, not a tile set.
constexpr std::uint64_t MaxTiles = 1 << 16;

// Reads the elements of an int array member into out, as many as out holds.
void readIntArray(VirtualReader& reader, const char* key, std::vector<int>& out)
{
    // A missing key or a value that is not an array leaves out as the caller filled it.
    if (!reader.hasKey(key) || !reader.enter(key, VirtualReader::KindArray)) {
        return;
    }
    // With four tiles, an array of six gives its first four values, and an array of two leaves the
    // last two entries unchanged.
    const unsigned count = std::min<unsigned>(reader.size(), static_cast<unsigned>(out.size()));
    for (unsigned i = 0; i < count; ++i) {
        reader.readAt(i, out[i]);
    }
    reader.leave();
}

} // namespace

TileSet::TileSet(const std::string& file) : fileName(file)
{
    JsonFile in(file);
    VirtualReader& reader = in.reader();
    reader.read("Name", name);
    reader.read("Image", image);
    if (reader.enter("Dimensions", VirtualReader::KindObject)) {
        reader.read("TileSize", tileSize);
        reader.read("Width", columns);
        reader.read("Height", rows);
        reader.leave();
    }
    // Multiplied in 64 bits, since 65536 x 65536 would wrap to 0 in 32 bits and pass the test.
    // Returning here leaves the meshes and id arrays empty.
    if (static_cast<std::uint64_t>(columns) * rows > MaxTiles) {
        std::fprintf(stderr, "Zarkin Vask: the tile set \"%s\" declares %u x %u tiles, more than %llu; it is not used.\n",
                     file.c_str(), columns, rows, static_cast<unsigned long long>(MaxTiles));
        columns = 0;
        rows = 0;
        return;
    }
    if (columns == 0 || rows == 0) {
        // A picture cut into no columns or no rows has no cells, whatever the other side says: a mesh column of
        // four billion empty rows is no set.
        columns = 0;
        rows = 0;
    }
    buildMeshes();
    // Zeros go in before reading, so tiles the file says nothing about have collision id 0 and
    // replacement 0.
    collisionIds.assign(tileCount(), 0);
    replacementIds.assign(tileCount(), 0);
    readIntArray(reader, "TileCollisionIDs", collisionIds);
    readIntArray(reader, "TileIDAfterDestruction", replacementIds);
}

// Tile nodes share these meshes without owning them, so the nodes must go first; TileMap's
// destructor clears its layers before it releases the set.
TileSet::~TileSet()
{
    for (auto& column : meshes) {
        for (Mesh* mesh : column) {
            delete mesh;
        }
    }
}

int TileSet::collisionIdOf(int tileId) const
{
    // Ids below 1 are ruled out first, so a negative id never reaches the unsigned conversion.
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
    // x is tested first because meshes[x] is read in the second test.
    if (x >= meshes.size() || y >= meshes[x].size()) {
        return nullptr;
    }
    return meshes[x][y];
}

void TileSet::cellOf(int tileId, unsigned& x, unsigned& y) const
{
    // Guards the division below against zero columns and falls back to cell (0, 0).
    if (columns == 0 || tileId < 1) {
        x = 0;
        y = 0;
        return;
    }
    // With 8 columns, id 11 becomes index 10, which is cell (2, 1). An id past the last tile gives
    // a row for which meshAt returns null.
    const auto index = static_cast<unsigned>(tileId - 1);
    x = index % columns;
    y = index / columns;
}

void TileSet::buildMeshes()
{
    // The inset is measured in the picture's own texels; without a device texture there is no size to take.
    const std::shared_ptr<Texture> texture = ResourceManager::get<Texture>(image);
    float insetU = 0.0f;
    float insetV = 0.0f;
    // Otherwise the insets stay 0 and the cells use their full rectangles.
    if (texture && texture->handle && texture->handle->getWidth() > 0 && texture->handle->getHeight() > 0) {
        insetU = UvInsetTexels / static_cast<float>(texture->handle->getWidth());
        insetV = UvInsetTexels / static_cast<float>(texture->handle->getHeight());
    }
    meshes.assign(columns, std::vector<Mesh*>(rows, nullptr));
    const auto across = static_cast<float>(columns);
    const auto down = static_cast<float>(rows);
    for (unsigned x = 0; x < columns; ++x) {
        for (unsigned y = 0; y < rows; ++y) {
            // With 4 columns and a picture 256 texels wide, insetU is about 0.0068, so column 1
            // runs from about 0.2568 to 0.4932 instead of 0.25 to 0.5.
            const float uMin = static_cast<float>(x) / across + insetU;
            const float uMax = static_cast<float>(x + 1) / across - insetU;
            const float vMin = static_cast<float>(y) / down + insetV;
            const float vMax = static_cast<float>(y + 1) / down - insetV;
            auto* mesh = new Mesh;
            // The smaller v goes with the upper edge at y = 0.5, because image rows count downward
            // while world y points up.
            mesh->addTriangle(-0.5f, 0.5f, 1.0f, uMin, vMin, //
                              -0.5f, -0.5f, 1.0f, uMin, vMax, //
                              0.5f, 0.5f, 1.0f, uMax, vMin);
            mesh->addTriangle(0.5f, 0.5f, 1.0f, uMax, vMin, //
                              -0.5f, -0.5f, 1.0f, uMin, vMax, //
                              0.5f, -0.5f, 1.0f, uMax, vMax);
            // Skipped when there is no renderer or the mesh already has a handle; the mesh enters
            // the table either way.
            if (mesh->graphicsSystem && mesh->graphicsSystem->renderer && !mesh->handle) {
                mesh->graphicsSystem->renderer->createMesh(*mesh);
            }
            meshes[x][y] = mesh;
        }
    }
}

} // namespace DEVizedu2
