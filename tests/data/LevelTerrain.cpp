#include "tests/data/LevelTerrain.h"

#include "tests/data/DataFiles.h"

namespace datacheck {

namespace {

constexpr int Empty = 0;
constexpr int Solid = 1;
constexpr int DestructibleSolid = 8;
constexpr int FirstSlope = 4; // lower-left, lower-right, upper-left, upper-right: 4 to 7
constexpr int FirstDestructibleSlope = 9;

// The slope kind 0 to 3 of a collision id (breakable slopes as their solid ones), or -1.
int slopeKind(int id)
{
    if (id >= FirstSlope && id < FirstSlope + 4) {
        return id - FirstSlope;
    }
    if (id >= FirstDestructibleSlope && id < FirstDestructibleSlope + 4) {
        return id - FirstDestructibleSlope;
    }
    return -1;
}

bool isFull(int id)
{
    return id == Solid || id == DestructibleSolid;
}

// Whether the cell's solid part covers its whole left (side -1) or right (side +1) edge: full blocks, and
// each slope on the side of its solid corner (lower-left and upper-left on the left, the others on the right).
bool coversEdge(int id, int side)
{
    if (isFull(id)) {
        return true;
    }
    const int kind = slopeKind(id);
    if (kind < 0) {
        return false;
    }
    const bool leftSolid = kind == 0 || kind == 2;
    return side < 0 ? leftSolid : !leftSolid;
}

std::vector<std::vector<int>> collisionGrid(const Json::Value& layer, const Json::Value& collisionIds, int width,
                                            int height)
{
    std::vector<std::vector<int>> grid(static_cast<size_t>(height), std::vector<int>(static_cast<size_t>(width)));
    const Json::Value& data = layer["LayerData"];
    for (Json::ArrayIndex i = 0; i < data.size() && static_cast<int>(i) < width * height; ++i) {
        const int tile = data[i].asInt();
        const int id = tile > 0 && static_cast<Json::ArrayIndex>(tile) <= collisionIds.size()
                           ? collisionIds[static_cast<Json::ArrayIndex>(tile - 1)].asInt()
                           : Empty;
        grid[i / static_cast<unsigned>(width)][i % static_cast<unsigned>(width)] = id;
    }
    return grid;
}

} // namespace

int LevelTerrain::terrainAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= height || column >= width) {
        return Empty;
    }
    return terrain[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

int LevelTerrain::waterAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= height || column >= width || water.empty()) {
        return Empty;
    }
    return water[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

int LevelTerrain::standingHeight(int column) const
{
    int row = height;
    while (row > 0 && blocksWalker(terrainAt(row - 1, column))) {
        --row;
    }
    while (row > 0 && waterAt(row - 1, column) != Empty) {
        --row;
    }
    return height - row;
}

bool blocksWalker(int collisionId)
{
    return isFull(collisionId) || slopeKind(collisionId) >= 0;
}

LevelTerrain readLevelTerrain(const std::string& levelFile, std::string* error)
{
    LevelTerrain terrain;
    const auto level = readJson(levelFile, error);
    if (!level) {
        return terrain;
    }
    terrain.mapFile = (*level)["TileMap"]["File"].asString();
    const auto map = readJson(terrain.mapFile, error);
    if (!map) {
        return terrain;
    }
    const auto tileSet = readJson((*map)["TileSet"].asString(), error);
    if (!tileSet) {
        return terrain;
    }
    terrain.width = (*map)["Dimensions"]["Width"].asInt();
    terrain.height = (*map)["Dimensions"]["Height"].asInt();
    const Json::Value& layers = (*map)["Data"]["Layers"];
    const Json::Value& ids = (*tileSet)["TileCollisionIDs"];
    if (layers.size() > 0) {
        terrain.terrain = collisionGrid(layers[0], ids, terrain.width, terrain.height);
    }
    if (layers.size() > 1) {
        terrain.water = collisionGrid(layers[1], ids, terrain.width, terrain.height);
    }
    return terrain;
}

std::vector<std::string> slopeJointFaults(const LevelTerrain& terrain)
{
    std::vector<std::string> faults;
    const auto fault = [&](int row, int column, const std::string& why) {
        faults.push_back(std::to_string(column) + ", " + std::to_string(row) + ": " + why);
    };
    for (int row = 0; row < terrain.height; ++row) {
        for (int column = 0; column < terrain.width; ++column) {
            const int kind = slopeKind(terrain.terrainAt(row, column));
            if (kind < 0) {
                continue;
            }
            // A floor slope (solid below its diagonal) is walked on from above; a ceiling slope is the same
            // seen upside down, so "above" and "below" swap for it.
            const bool floor = kind < 2;
            const int up = floor ? -1 : 1;
            if (!isFull(terrain.terrainAt(row - up, column))) {
                fault(row, column, floor ? "no solid block under the slope" : "no solid block over the slope");
            }
            for (const int side : {-1, 1}) {
                const int next = column + side;
                if (next < 0 || next >= terrain.width) {
                    continue;
                }
                const int beside = terrain.terrainAt(row, next);
                const int besideOpen = terrain.terrainAt(row + up, next);
                const int besideUnder = terrain.terrainAt(row - up, next);
                if (coversEdge(terrain.terrainAt(row, column), side)) {
                    // The slope's high side: the ground beside it goes on at its top, nothing stands on it.
                    if (!coversEdge(beside, -side)) {
                        fault(row, column, "its high side ends in a step down");
                    } else if (coversEdge(besideOpen, -side)) {
                        fault(row, column, "its high side meets a wall");
                    }
                } else {
                    // The slope's low side: it runs out onto the ground beside it, with no wall at its foot.
                    if (blocksWalker(beside)) {
                        fault(row, column, "its low side meets a wall (a notch)");
                    } else if (!coversEdge(besideUnder, -side)) {
                        fault(row, column, "its low side drops into a hole");
                    }
                }
            }
        }
    }
    return faults;
}

} // namespace datacheck
