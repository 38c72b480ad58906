#pragma once
// A level's terrain as the terrain checks read it: the collision id of every cell of the terrain and water
// layers of the tile map the level file names, and the walkable ground of each column.

#include <string>
#include <vector>

namespace datacheck {

struct LevelTerrain {
    std::string mapFile;
    int width = 0;  // cells across
    int height = 0; // cells down
    // Collision ids [row][column] of layer 0 (the terrain) and layer 1 (the water); 0 for empty cells.
    std::vector<std::vector<int>> terrain;
    std::vector<std::vector<int>> water;

    [[nodiscard]] int terrainAt(int row, int column) const;
    [[nodiscard]] int waterAt(int row, int column) const;
    // Where a hero walking along the column stands, in cells above the map's bottom edge: the top of the
    // solid run that rises from the bottom row, or the top of the water over it (a swimmer floats up).
    [[nodiscard]] int standingHeight(int column) const;
};

// Reads the tile map the level file names and its tile set; the error text is set when either is missing.
LevelTerrain readLevelTerrain(const std::string& levelFile, std::string* error);

// Solid for a walker: solid and breakable blocks and the slopes.
[[nodiscard]] bool blocksWalker(int collisionId);

// Every place where a slope meets a neighbour at another height along its edge, as "column, row: why".
std::vector<std::string> slopeJointFaults(const LevelTerrain& terrain);

} // namespace datacheck
