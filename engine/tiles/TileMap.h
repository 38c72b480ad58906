#pragma once
// A tile map: a grid of tile ids in one or more layers, drawn from one tile set, placed in the world by the
// level that uses it. Cell (c, r) covers x from origin.x + c × tileWidth to origin.x + (c + 1) × tileWidth and
// y from origin.y − (r + 1) × tileHeight to origin.y − r × tileHeight: rows count downward. Layer 0 is the
// terrain, layer 1 the water.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace DEVizedu2 {

class Serializer;
class TileLayer;
class TileSet;

class TileMap {
public:
    // Reads the tile-map file; the constructor the TileMap cache uses.
    explicit TileMap(const std::string& file);
    TileMap(const TileMap&) = delete;
    TileMap& operator=(const TileMap&) = delete;
    // Deletes the layers (and their tile nodes), then releases the tile set.
    ~TileMap();

    // "Name", "TileSet", "Dimensions" and the layers of "Data".
    void read(Serializer& serializer);
    [[nodiscard]] std::shared_ptr<TileSet> getTileSet() const { return tileSet; }
    // Deletes every layer and empties the list.
    void clearLayers();

    // The tile id at (x, y) of a layer; 0 outside the grid or for a layer the map does not have.
    [[nodiscard]] int tileAt(unsigned layer, int x, int y) const;
    // The collision id of the tile at (x, y) of a layer, through the tile set; 0 for empty cells.
    [[nodiscard]] int collisionIdAt(unsigned layer, int x, int y) const;

    std::shared_ptr<TileSet> tileSet;
    std::string name = "error";
    unsigned width = 0;           // cells across
    unsigned height = 0;          // cells down
    std::vector<TileLayer*> layers; // owned, in file order
    unsigned tileWidth = 0;       // world size of a cell: the set's tile size, then the level's "Scale"
    unsigned tileHeight = 0;
    std::string fileName;
    Vec2 origin;                  // world position of the top-left corner of cell (0, 0)
};

} // namespace DEVizedu2
