/*
 * Reads tile set files and checks what is made of them: collision and replacement ids per tile,
 * and a mesh per picture cell. Tile ids start at 1 and run through the picture row by row, while
 * meshes are looked up by column and row; cellOf links the two. Degenerate and oversized
 * dimensions must leave an empty set that still answers lookups.
 */
#include "engine/tiles/TileSet.h"

#include <gtest/gtest.h>

#include "engine/graphics/Mesh.h"
#include "tests/support/HeadlessCore.h"
#include "tests/support/TempFolder.h"

namespace {

using DEVizedu2::TileSet;

TEST(TileSetTest, ReadsItsSizeImageAndPerTileIdsPaddingWithZeros)
{
    testsupport::TempFolder folder;
    // Three by two makes six tiles. The four collision ids are padded with two zeros, and the
    // eight replacement ids are cut after the sixth, dropping 6 and 7.
    const std::string file = folder.write("set.json", R"({
        "Name": "rocks", "Image": "nothing.png",
        "Dimensions": {"TileSize": 32, "Width": 3, "Height": 2},
        "TileCollisionIDs": [1, 4, 0, 2],
        "TileIDAfterDestruction": [0, 0, 0, 0, 0, 5, 6, 7]})");
    const TileSet set(file);
    EXPECT_EQ(set.name, "rocks");
    EXPECT_EQ(set.image, "nothing.png");
    EXPECT_EQ(set.fileName, file);
    EXPECT_EQ(set.tileSize, 32u);
    EXPECT_EQ(set.columns, 3u);
    EXPECT_EQ(set.rows, 2u);
    EXPECT_EQ(set.collisionIds, (std::vector<int>{1, 4, 0, 2, 0, 0}));
    EXPECT_EQ(set.replacementIds, (std::vector<int>{0, 0, 0, 0, 0, 5}));
    // Tile ids are one-based, so id 2 reads index 1, which holds 4.
    EXPECT_EQ(set.collisionIdOf(2), 4);
    // Ids the set does not have collide as nothing.
    EXPECT_EQ(set.collisionIdOf(0), 0);
    EXPECT_EQ(set.collisionIdOf(7), 0);
    EXPECT_EQ(set.collisionIdOf(-3), 0);
    EXPECT_EQ(set.replacementIdOf(6), 5);
    EXPECT_EQ(set.replacementIdOf(99), 0);
}

TEST(TileSetTest, ASetOfMoreTilesThanAnyPictureHoldsIsRefusedWithAMessage)
{
    testsupport::TempFolder folder;
    // 65536 x 65536 is 2 to the power of 32 and wraps to 0 in 32 bits. 257 x 256 = 65792 is a
    // single column more than the 65536 tiles accepted below.
    for (const char* dimensions : {R"("Width": 100000, "Height": 100000)", R"("Width": 65536, "Height": 65536)",
                                   R"("Width": 257, "Height": 256)"}) {
        const std::string file = folder.write(
            "huge.json", std::string(R"({"Name": "huge", "Dimensions": {"TileSize": 64, )") + dimensions +
                             R"(}, "TileCollisionIDs": [1, 2]})");
        testing::internal::CaptureStderr();
        const TileSet set(file);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(set.tileCount(), 0u) << dimensions;
        EXPECT_TRUE(set.meshes.empty());
        EXPECT_TRUE(set.collisionIds.empty());
        // The file gives tile 1 the collision id 1, but a refused set keeps none of its ids.
        EXPECT_EQ(set.collisionIdOf(1), 0);
        EXPECT_NE(said.find("the tile set \"" + file + "\" declares"), std::string::npos) << said;
    }
    const TileSet largest(folder.write("large.json", R"({"Dimensions": {"TileSize": 8, "Width": 256, "Height": 256}})"));
    EXPECT_EQ(largest.tileCount(), 65536u);
}

TEST(TileSetTest, ASetWithNoColumnsOrNoRowsHasNoCellsWhateverTheOtherSideSays)
{
    testsupport::TempFolder folder;
    // The product is 0 in both cases, so a limit on the tile count lets them through. Both sides
    // must come out as 0, or code that sizes by one side alone would see three billion.
    for (const char* dimensions : {R"("Width": 0, "Height": 3000000000)", R"("Width": 3000000000, "Height": 0)"}) {
        const TileSet set(folder.write(
            "flat.json", std::string(R"({"Dimensions": {"TileSize": 64, )") + dimensions + R"(}})"));
        EXPECT_EQ(set.columns, 0u) << dimensions;
        EXPECT_EQ(set.rows, 0u) << dimensions;
        EXPECT_TRUE(set.meshes.empty()) << dimensions;
        EXPECT_EQ(set.meshAt(0, 0), nullptr);
    }
}

TEST(TileSetTest, ATileIdNamesItsImageCellRowByRow)
{
    testsupport::TempFolder folder;
    const TileSet set(folder.write("set.json", R"({"Dimensions": {"TileSize": 64, "Width": 8, "Height": 4}})"));
    // A file without a name or an image gets the text "error" for both.
    EXPECT_EQ(set.name, "error");
    EXPECT_EQ(set.image, "error");
    // Starting at 9 makes sure that the zeros below were written by cellOf.
    unsigned x = 9;
    unsigned y = 9;
    set.cellOf(1, x, y);
    EXPECT_EQ(x, 0u);
    EXPECT_EQ(y, 0u);
    // Id 9 is index 8 in a picture of eight columns: 8 % 8 = 0 and 8 / 8 = 1, the start of the
    // second row.
    set.cellOf(9, x, y);
    EXPECT_EQ(x, 0u);
    EXPECT_EQ(y, 1u);
    set.cellOf(16, x, y);
    EXPECT_EQ(x, 7u);
    EXPECT_EQ(y, 1u);
    EXPECT_EQ(set.collisionIds, std::vector<int>(32, 0));
}

TEST(TileSetTest, EachCellsMeshShowsItsPartOfThePictureInsetByOneAndThreeQuarterTexels)
{
    // Declared before the set, so the core exists while the meshes are made and is destroyed after
    // the set.
    testsupport::HeadlessCore game;
    // The data tool's terrain picture: 8 × 4 cells of 64 texels, 512 × 256.
    const TileSet set("Resources/Levels/Tiles/terrain_tileset.json");
    ASSERT_EQ(set.columns, 8u);
    // The outer index is the column: eight columns of four meshes each.
    ASSERT_EQ(set.meshes.size(), 8u);
    ASSERT_EQ(set.meshes[0].size(), 4u);
    const DEVizedu2::Mesh* first = set.meshAt(0, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->triangles.size(), 2u);
    ASSERT_NE(first->handle, nullptr);
    const auto& corners = first->triangles[0].corners;
    EXPECT_FLOAT_EQ(corners[0].x, -0.5f);
    EXPECT_FLOAT_EQ(corners[0].y, 0.5f);
    EXPECT_FLOAT_EQ(corners[0].z, 1.0f);
    EXPECT_FLOAT_EQ(corners[0].u, 1.75f / 512.0f);
    EXPECT_FLOAT_EQ(corners[0].v, 1.75f / 256.0f);
    // The right edge is pulled in as well: 64 - 1.75 = 62.25 of 512 texels. The v coordinate grows
    // downwards, so corner 1 is at the lower edge, 62.25 of 256.
    EXPECT_FLOAT_EQ(corners[2].u, 1.0f / 8.0f - 1.75f / 512.0f);
    EXPECT_FLOAT_EQ(corners[1].v, 1.0f / 4.0f - 1.75f / 256.0f);
    const auto& last = set.meshAt(7, 3)->triangles[1].corners;
    EXPECT_FLOAT_EQ(last[2].u, 1.0f - 1.75f / 512.0f);
    EXPECT_FLOAT_EQ(last[2].v, 1.0f - 1.75f / 256.0f);
    EXPECT_EQ(set.meshAt(8, 0), nullptr);
}

} // namespace
