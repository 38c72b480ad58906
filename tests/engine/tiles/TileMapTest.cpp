/*
 * Builds tile maps from small JSON files and checks how layer data becomes a grid of tile ids and
 * a matching grid of nodes. A helper wraps the given layers in a map header, the map's constructor
 * reads the file, and the tests look at cells, transforms, meshes and collision ids. Later changes
 * go through the layer, which keeps its nodes in step with a new tile, tile size or z order.
 * Oversized declarations and a missing tile set are covered too.
 */
#include "engine/tiles/TileMap.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Texture.h"
#include "engine/objects/TransformComponent.h"
#include "engine/tiles/LevelSystem.h"
#include "engine/tiles/TileLayer.h"
#include "engine/tiles/TileNode.h"
#include "engine/tiles/TileSet.h"
#include "tests/support/PhysicsWorld.h"

namespace {

using DEVizedu2::TileLayer;
using DEVizedu2::TileMap;
using DEVizedu2::TransformComponent;
using DEVizedu2::Objects::TileNode;

class TileMapTest : public ::testing::Test {
protected:
    // As a fixture member the world is there before a test builds its maps, and it outlives them
    // because they are locals.
    testsupport::PhysicsWorld world;

    // A map file of the data tool's tile set with these layers, as (z order, layer data) pairs.
    std::string mapFile(unsigned width, unsigned height, const std::string& layers)
    {
        // The layers text is pasted in unchanged as the elements of the JSON array. LayerCount
        // stays at 9 whatever is passed, while the tests expect as many layers as the array holds.
        // Every call writes the same file name, so a map has to be constructed before the next
        // call replaces its file.
        return world.folder.write("map.json", R"({"Name": "small", "TileSet": "Resources/Levels/Tiles/terrain_tileset.json",
            "Dimensions": {"Width": )" + std::to_string(width) + R"(, "Height": )" + std::to_string(height) +
                                                  R"(, "LayerCount": 9},
            "Data": {"Layers": [)" + layers + "]}}");
    }

    // Nodes are stored by column, and an empty cell holds a null pointer, which is not counted.
    static int nodeCount(const TileLayer& layer)
    {
        int count = 0;
        for (const auto& column : layer.nodes) {
            for (const TileNode* node : column) {
                count += node ? 1 : 0;
            }
        }
        return count;
    }
};

// A declared size once allocated without bound, and 65536 x 65536 wrapped to no cells at all in the count.
TEST_F(TileMapTest, ADeclaredSizeBeyondWhatTheLayersHoldIsRefusedWithAMessage)
{
    struct Case {
        unsigned width;
        unsigned height;
        const char* layers;
    };
    // The third case is the narrowest miss: 3 x 2 needs six cells and the longest layer has five.
    // The last one, 4096 x 2048, is a plausible size of 8388608 cells backed by a single value.
    const std::vector<Case> cases{
        {100000, 100000, R"({"LayerData": [1, 2]})"},
        {65536, 65536, R"({"LayerData": [1]}, {})"},
        {3, 2, R"({"LayerData": [1, 2, 3, 4, 5]}, {"LayerData": []})"},
        {4096, 2048, R"({"LayerData": [1]})"},
    };
    for (const Case& c : cases) {
        // The constructor itself writes the message, so the capture has to start before the map is
        // built.
        testing::internal::CaptureStderr();
        const TileMap map(mapFile(c.width, c.height, c.layers));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(map.layers.empty()) << c.width << " x " << c.height;
        EXPECT_EQ(map.width, 0u);
        EXPECT_EQ(map.height, 0u);
        EXPECT_NE(said.find("the tile map \"" + map.fileName + "\" declares " + std::to_string(c.width) + " x " +
                            std::to_string(c.height) + " cells"),
                  std::string::npos)
            << said;
    }
    // Exactly as many cells as the longest layer holds is a map.
    const TileMap fits(mapFile(3, 2, R"({"LayerData": [1, 2, 3, 4, 5, 6]}, {"LayerData": [1]})"));
    EXPECT_EQ(fits.layers.size(), 2u);
    // Arguments are layer, column, row: cell (2, 1) is index 1 * 3 + 2 = 5, the sixth value. The
    // second layer holds one value and is still accepted, as only the longest layer has to cover
    // the grid.
    EXPECT_EQ(fits.tileAt(0, 2, 1), 6);
}

TEST_F(TileMapTest, LayerDataFillsTheGridRowByRowWithANodePerNonEmptyCell)
{
    // Ten values for eight cells: the value 3 at index 5 lands in column 1, row 1, and the two
    // trailing fives fall outside the grid, which leaves three nodes.
    const TileMap map(mapFile(4, 2, R"({"ZOrder": 3, "LayerData": [1, 0, 0, 2, 0, 3, 0, 0, 5, 5]}, {"LayerData": []})"));
    EXPECT_EQ(map.name, "small");
    EXPECT_EQ(map.width, 4u);
    EXPECT_EQ(map.height, 2u);
    ASSERT_EQ(map.layers.size(), 2u);
    ASSERT_NE(map.tileSet, nullptr);
    EXPECT_EQ(map.tileWidth, 64u);
    EXPECT_EQ(map.tileHeight, 64u);
    const TileLayer& layer = *map.layers[0];
    EXPECT_EQ(layer.tileAt(0, 0), 1);
    EXPECT_EQ(layer.tileAt(3, 0), 2);
    EXPECT_EQ(layer.tileAt(1, 1), 3);
    EXPECT_EQ(layer.tileAt(0, 1), 0);
    EXPECT_EQ(nodeCount(layer), 3);
    EXPECT_EQ(nodeCount(*map.layers[1]), 0);
    EXPECT_EQ(layer.zOrder, 3);
    EXPECT_EQ(map.layers[1]->zOrder, 0);
    EXPECT_EQ(map.collisionIdAt(0, 3, 0), 1);
    // Column 4 is one past the last, and layer 5 does not exist; both lookups answer 0 instead of
    // failing.
    EXPECT_EQ(map.tileAt(0, 4, 0), 0);
    EXPECT_EQ(map.tileAt(5, 0, 0), 0);
}

TEST_F(TileMapTest, ANodeShowsItsTileWithTheTileShaderAtItsCellsPlace)
{
    // The 10 stands at index 6 = 1 * 4 + 2, so it belongs to column 2, row 1.
    TileMap map(mapFile(4, 2, R"({"ZOrder": -2, "LayerData": [0, 0, 0, 0, 0, 0, 10, 0]})"));
    map.origin = {100, 500};
    // Placing has to follow the change of origin, since the expected positions are measured from
    // the new one.
    map.layers[0]->placeAllNodes();
    TileNode* node = map.layers[0]->nodeAt(2, 1);
    ASSERT_NE(node, nullptr);
    const auto& transform = *node->getComponent<TransformComponent>();
    // Centre of cell (2, 1) with 64-unit tiles: 100 + 2 * 64 + 32 = 260 and 500 - 64 - 32 = 404.
    EXPECT_FLOAT_EQ(transform.position.x, 260.0f);
    EXPECT_FLOAT_EQ(transform.position.y, 404.0f);
    EXPECT_FLOAT_EQ(transform.scale.x, 64.0f);
    EXPECT_FLOAT_EQ(transform.zOrder, -2.0f);
    auto& graphics = *node->getComponent<DEVizedu2::GraphicsComponent>();
    // Tile 10 is image cell (1, 1) of the eight-column picture.
    EXPECT_EQ(graphics.getMesh(), map.tileSet->meshAt(1, 1));
    // The mesh belongs to the tile set and is only borrowed by the node, which is why the pointers
    // can be compared above.
    EXPECT_TRUE(graphics.sharesMesh());
    ASSERT_NE(graphics.texture, nullptr);
    EXPECT_EQ(graphics.texture->path, "Resources/Levels/Tiles/terrain_tileset.png");
    EXPECT_TRUE(graphics.useMatrix);
    // The matrix keeps its translation in row 3 and its scale on the diagonal.
    EXPECT_FLOAT_EQ(graphics.worldMatrix().at(3, 0), 260.0f);
    EXPECT_FLOAT_EQ(graphics.worldMatrix().at(3, 1), 404.0f);
    EXPECT_FLOAT_EQ(graphics.worldMatrix().at(0, 0), 64.0f);
    EXPECT_EQ(node->id != 0, true);
    EXPECT_EQ(world.game().core().objectFactory.getObject(node->id), nullptr); // unmanaged

    map.layers[0]->setTileSize(32, 48);
    // The reference taken earlier still reads the node's transform, so resizing moves the existing
    // node: to 180 and 428 here.
    EXPECT_FLOAT_EQ(transform.position.x, 100.0f + 64.0f + 16.0f);
    EXPECT_FLOAT_EQ(transform.position.y, 500.0f - 48.0f - 24.0f);
    EXPECT_FLOAT_EQ(graphics.worldMatrix().at(1, 1), 48.0f);

    // Cleared by hand, so that finding it set afterwards can only come from setZOrder.
    DEVizedu2::Core::system<DEVizedu2::GraphicsSystem>()->sortPending = false;
    map.layers[0]->setZOrder(7);
    EXPECT_FLOAT_EQ(transform.zOrder, 7.0f);
    EXPECT_TRUE(DEVizedu2::Core::system<DEVizedu2::GraphicsSystem>()->sortPending);
}

TEST_F(TileMapTest, SettingACellReskinsItsNodeOrDeletesItOrMakesANewOne)
{
    TileMap map(mapFile(2, 1, R"({"LayerData": [1, 0]})"));
    TileLayer& layer = *map.layers[0];
    TileNode* node = layer.nodeAt(0, 0);
    ASSERT_NE(node, nullptr);
    layer.setTile(0, 0, 3);
    // The same pointer means the node was kept and only given another mesh; tile 3 is image cell
    // (2, 0).
    EXPECT_EQ(layer.nodeAt(0, 0), node);
    EXPECT_EQ(node->getComponent<DEVizedu2::GraphicsComponent>()->getMesh(), map.tileSet->meshAt(2, 0));
    layer.setTile(0, 0, 0);
    EXPECT_EQ(layer.nodeAt(0, 0), nullptr);
    EXPECT_EQ(layer.tileAt(0, 0), 0);
    layer.setTile(1, 0, 2);
    ASSERT_NE(layer.nodeAt(1, 0), nullptr);
    // A node made later is placed at once: 1 * 64 + 32 = 96 from the default origin.
    EXPECT_FLOAT_EQ(layer.nodeAt(1, 0)->getComponent<TransformComponent>()->position.x, 96.0f);
    // A tile id past the set's last shows no mesh but keeps its place.
    layer.setTile(1, 0, 99);
    EXPECT_EQ(layer.nodeAt(1, 0)->getComponent<DEVizedu2::GraphicsComponent>()->getMesh(), nullptr);
    // Cell (5, 5) is outside the two by one grid; the test asks no more of this call than that it
    // returns.
    layer.setTile(5, 5, 1);
    map.clearLayers();
    EXPECT_TRUE(map.layers.empty());
}

TEST_F(TileMapTest, AMapWhoseTileSetIsMissingStillHoldsItsTilesButNoNodes)
{
    const TileMap map(world.folder.write("lost.json", R"({"TileSet": "nowhere.json",
        "Dimensions": {"Width": 2, "Height": 1}, "Data": {"Layers": [{"LayerData": [1, 2]}]}})"));
    EXPECT_EQ(map.tileSet, nullptr);
    EXPECT_EQ(map.tileWidth, 0u);
    ASSERT_EQ(map.layers.size(), 1u);
    // Tile ids come from the map file alone, whereas nodes and collision ids need the set. Cell
    // (1, 0) therefore keeps its 2 but has no node and collides as 0.
    EXPECT_EQ(map.layers[0]->tileAt(1, 0), 2);
    EXPECT_EQ(map.layers[0]->nodeAt(1, 0), nullptr);
    EXPECT_EQ(map.collisionIdAt(0, 1, 0), 0);
}

} // namespace
