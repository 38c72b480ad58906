#pragma once
// One layer of a tile map: the tile ids of every cell and the tile node that shows each non-empty one.

#include <vector>

namespace DEVizedu2 {

class TileMap;

namespace Objects {
class TileNode;
}

class TileLayer {
public:
    // Every cell empty; the tile size copied from the map; depth 0.
    TileLayer(TileMap& owner, unsigned width, unsigned height);
    TileLayer(const TileLayer&) = delete;
    TileLayer& operator=(const TileLayer&) = delete;
    // Deletes every node.
    virtual ~TileLayer();

    // Stores the id; 0 deletes the cell's node; any other id re-skins the node, or makes and places a new one.
    void setTile(unsigned x, unsigned y, int tileId);
    // Gives the node the tile set's image and the mesh of image cell (cellX, cellY), at the layer's depth.
    void showTile(unsigned cellX, unsigned cellY, Objects::TileNode& node);
    // Centres the node of cell (x, y) on its cell, sized to it, with its fixed world matrix.
    void placeNode(unsigned x, unsigned y);
    // Stores the depth, gives it to every node and has the draw list sorted again.
    void setZOrder(int z);
    // Stores the tile size and re-places every node not marked for deletion.
    void setTileSize(unsigned newTileWidth, unsigned newTileHeight);
    // Re-places every node not marked for deletion (after the map's origin changed).
    void placeAllNodes();

    [[nodiscard]] int tileAt(unsigned x, unsigned y) const { return tiles[x][y]; }
    [[nodiscard]] Objects::TileNode* nodeAt(unsigned x, unsigned y) const { return nodes[x][y]; }

    unsigned width;
    unsigned height;
    unsigned tileWidth;
    unsigned tileHeight;
    int zOrder = 0;
    std::vector<std::vector<int>> tiles;                // [x][y], tile ids
    std::vector<std::vector<Objects::TileNode*>> nodes; // [x][y], owned; null for empty cells
    TileMap* map;                                       // the owner
};

} // namespace DEVizedu2
