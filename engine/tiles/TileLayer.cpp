/*
 * Keeps a grid of tile ids and a matching grid of tile nodes in step. setTile records the id
 * first, then deletes, re-skins or creates the cell's node. Image and mesh come from the map's
 * tile set, while the position comes from the map's origin and the layer's own cell size, so a
 * change to either needs placeAllNodes before it shows.
 */
#include "engine/tiles/TileLayer.h"

#include "engine/core/Core.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Mesh.h"
#include "engine/objects/TransformComponent.h"
#include "engine/tiles/TileMap.h"
#include "engine/tiles/TileNode.h"
#include "engine/tiles/TileSet.h"

namespace DEVizedu2 {

// The map is kept as a bare pointer that setTile, showTile and placeNode follow, so it must
// outlive the layer.
TileLayer::TileLayer(TileMap& owner, unsigned width, unsigned height)
    : width(width), height(height), tileWidth(owner.tileWidth), tileHeight(owner.tileHeight),
      tiles(width, std::vector<int>(height, 0)), nodes(width, std::vector<Objects::TileNode*>(height, nullptr)),
      map(&owner)
{
}

TileLayer::~TileLayer()
{
    for (auto& column : nodes) {
        for (Objects::TileNode*& node : column) {
            delete node;
            node = nullptr;
        }
    }
}

void TileLayer::setTile(unsigned x, unsigned y, int tileId)
{
    if (x >= width || y >= height) {
        return;
    }
    tiles[x][y] = tileId;
    // A reference into the grid, so the deletions and the creation below update the cell itself.
    Objects::TileNode*& node = nodes[x][y];
    if (tileId == 0) {
        delete node;
        node = nullptr;
        return;
    }
    // Without a tile set the id stays stored, but no node is made or changed.
    const TileSet* tileSet = map->tileSet.get();
    if (!tileSet) {
        return; // nothing to show it with
    }
    unsigned cellX = 0;
    unsigned cellY = 0;
    tileSet->cellOf(tileId, cellX, cellY);
    // An existing node keeps its place and matrix; only its picture, mesh and depth change.
    if (node) {
        showTile(cellX, cellY, *node);
        return;
    }
    node = Objects::TileNode::create(tileSet->image, static_cast<float>(tileSet->tileSize),
                                     static_cast<float>(tileSet->tileSize));
    if (!node) {
        return;
    }
    showTile(cellX, cellY, *node);
    // placeNode finds the node through the grid, so it must be stored there first. It also
    // replaces the pixel size given to create with the layer's cell size.
    placeNode(x, y);
}

void TileLayer::showTile(unsigned cellX, unsigned cellY, Objects::TileNode& node)
{
    const TileSet* tileSet = map->tileSet.get();
    if (auto* graphics = node.getComponent<GraphicsComponent>(); graphics && tileSet) {
        graphics->setTexture(tileSet->image);
        // The mesh belongs to the tile set.
        graphics->shareMesh(tileSet->meshAt(cellX, cellY));
    }
    if (auto* transform = node.getComponent<TransformComponent>()) {
        transform->zOrder = static_cast<float>(zOrder);
    }
}

void TileLayer::placeNode(unsigned x, unsigned y)
{
    Objects::TileNode* node = nodes[x][y];
    if (!node) {
        return;
    }
    auto* transform = node->getComponent<TransformComponent>();
    if (!transform) {
        return;
    }
    const auto w = static_cast<float>(tileWidth);
    const auto h = static_cast<float>(tileHeight);
    // Half a cell is added because the quad is centred on its position. With origin (0, 0) and
    // cells of 64 x 64, cell (2, 1) gets 128 + 32 = 160 and -64 - 32 = -96.
    transform->position = {map->origin.x + static_cast<float>(x) * w + w / 2.0f,
                           map->origin.y - static_cast<float>(y) * h - h / 2.0f};
    transform->scale = {w, h};
    node->fixWorldMatrix();
}

void TileLayer::setZOrder(int z)
{
    zOrder = z;
    for (auto& column : nodes) {
        for (Objects::TileNode* node : column) {
            if (!node) {
                continue;
            }
            if (auto* transform = node->getComponent<TransformComponent>()) {
                transform->zOrder = static_cast<float>(z);
            }
        }
    }
    if (GraphicsSystem* graphics = Core::system<GraphicsSystem>()) {
        graphics->sortPending = true;
    }
}

void TileLayer::setTileSize(unsigned newTileWidth, unsigned newTileHeight)
{
    tileWidth = newTileWidth;
    tileHeight = newTileHeight;
    placeAllNodes();
}

void TileLayer::placeAllNodes()
{
    for (unsigned x = 0; x < width; ++x) {
        for (unsigned y = 0; y < height; ++y) {
            if (nodes[x][y] && !nodes[x][y]->destroyRequested) {
                placeNode(x, y);
            }
        }
    }
}

} // namespace DEVizedu2
