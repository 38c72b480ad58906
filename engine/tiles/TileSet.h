#pragma once
// A tile set: one image cut into square cells, with one quad mesh per cell and, per tile, its collision id
// and the tile that replaces it when it is destroyed. Tile id t >= 1 names image cell
// ((t - 1) mod columns, (t - 1) div columns) and indexes the per-tile arrays at t - 1; 0 is an empty cell.

#include <string>
#include <vector>

namespace DEVizedu2 {

class Mesh;

class TileSet {
public:
    // The texels by which every cell's texture rectangle is shrunk on each side, so neighbouring cells never
    // bleed into a tile's edge.
    static constexpr float UvInsetTexels = 1.75f;

    // Reads the tile-set file; the constructor the TileSet cache uses.
    explicit TileSet(const std::string& file);
    TileSet(const TileSet&) = delete;
    TileSet& operator=(const TileSet&) = delete;
    // Deletes the meshes.
    ~TileSet();

    // One quad mesh per image cell, with the texture rectangle of that cell.
    void buildMeshes();

    // The collision id of a tile id; 0 for the empty tile and for ids the set does not have.
    [[nodiscard]] int collisionIdOf(int tileId) const;
    // The replacement of a destroyed tile; 0 for ids the set does not have.
    [[nodiscard]] int replacementIdOf(int tileId) const;
    // The mesh of image cell (x, y), or null outside the image.
    [[nodiscard]] Mesh* meshAt(unsigned x, unsigned y) const;
    // The image cell (x, y) of a tile id >= 1.
    void cellOf(int tileId, unsigned& x, unsigned& y) const;
    [[nodiscard]] unsigned tileCount() const { return columns * rows; }

    unsigned columns = 0;  // cells across the image ("Width")
    unsigned rows = 0;     // cells down the image ("Height")
    unsigned tileSize = 0; // pixels per cell; the starting tile size of maps using the set
    std::string image = "error";
    std::string name = "error";
    std::string fileName;
    std::vector<std::vector<Mesh*>> meshes; // [x][y], owned
    std::vector<int> collisionIds;          // per tile id - 1
    std::vector<int> replacementIds;        // per tile id - 1
};

} // namespace DEVizedu2
