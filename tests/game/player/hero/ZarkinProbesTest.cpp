/*
 * Checks the probes that tell the player where ground, walls and water are, on tile maps small
 * enough for the expected distances to be worked out by hand. The fixture loads Room before each
 * of its tests, and a test then places the player by writing its position and probes at once, with
 * no physics step between. The ground and wall probes return a verdict and also write two
 * distances through reference arguments, while the water tests take no player argument.
 */
#include "game/player/hero/ZarkinProbes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "game/player/hero/Zarkin.h"
#include "tests/support/PlayerWorld.h"

namespace {

using DEVizedu2::Vec2;
using ZarkinVask::Zarkin;

// Tiles of 64 with the top-left corner at (0, 384): row 5 (the floor) has its top at y = 64, and column 6 is
// a wall whose left face is at x = 384. Layer 1 has the water surface in row 3 (y 128 to 192) and water in
// row 4 (y 64 to 128), left of the wall.
const std::vector<std::vector<std::string>> Room = {
    {"......#.",
     "......#.",
     "......#.",
     "......#.",
     "......#.",
     "########"},
    {"........",
     "........",
     "........",
     "~~~~~~..",
     "wwwwww..",
     "........"},
};
constexpr float FloorTop = 64.0f;
constexpr float WallFace = 384.0f;
constexpr float FeetBelowPosition = 50.0f; // a quarter of the player's height of 200

class ZarkinProbesTest : public ::testing::Test {
protected:
    void SetUp() override { world.loadTiles(Room, {0.0f, 384.0f}); }

    Zarkin& playerAt(Vec2 position)
    {
        Zarkin& player = world.spawnPlayer(position);
        return player;
    }
    // Writes the transform directly, leaving velocity alone and running no update, so the next
    // probe measures from exactly this position.
    void moveTo(Zarkin& player, Vec2 position)
    {
        player.getComponent<DEVizedu2::TransformComponent>()->position = position;
    }

    testsupport::PlayerWorld world;
};

TEST_F(ZarkinProbesTest, TheGroundIsUnderTheFeetUpToSevenAndAHalfUnitsBelowThem)
{
    Zarkin& player = playerAt({100.0f, 300.0f});
    struct Case {
        float feetAboveFloor;
        bool onGround;
    };
    // Both sides of the reach are tried: with the feet 7.5 above the floor the position is 64 + 50
    // + 7.5 = 121.5 and the ground still counts, at 7.6 it no longer does.
    for (const Case& c : {Case{0.5f, true}, Case{7.5f, true}, Case{7.6f, false}, Case{60.0f, false}}) {
        moveTo(player, {100.0f, FloorTop + FeetBelowPosition + c.feetAboveFloor});
        float left = 0.0f;
        float right = 0.0f;
        EXPECT_EQ(ZarkinVask::probeGround(&player, left, right), c.onGround) << c.feetAboveFloor;
        // The distances are filled in even when the verdict is false, so a failed probe still
        // reports a gap of 60.
        EXPECT_NEAR(left, c.feetAboveFloor, 1e-3f);
        EXPECT_NEAR(right, c.feetAboveFloor, 1e-3f);
        EXPECT_EQ(ZarkinVask::isOnGround(&player), c.onGround) << c.feetAboveFloor;
    }
}

TEST_F(ZarkinProbesTest, EachFootHasItsOwnRayAndAnExtraMovesIt)
{
    // The right foot, 22 units right of the position, stands over the edge of a ledge one tile up.
    world.loadTiles({{"........",
                      "........",
                      "........",
                      "........",
                      "....####",
                      "########"}},
                    {0.0f, 384.0f});
    Zarkin& player = playerAt({250.0f, 300.0f});
    // The feet are at y = 130. The right one, at x = 272, is past the ledge's edge at 256 and 2
    // above its top at 128; the left one is 66 above the floor at 64. One foot within reach is
    // enough for ground.
    moveTo(player, {250.0f, FloorTop + 64.0f + FeetBelowPosition + 2.0f});
    float left = 0.0f;
    float right = 0.0f;
    EXPECT_TRUE(ZarkinVask::probeGround(&player, left, right));
    EXPECT_NEAR(left, 66.0f, 1e-3f);
    EXPECT_NEAR(right, 2.0f, 1e-3f);
    // Both feet moved 40 units left: both over the lower floor.
    EXPECT_FALSE(ZarkinVask::probeGround(&player, left, right, {-40.0f, 0.0f}, {-40.0f, 0.0f}));
    // The right foot is now at 250 + 22 - 40 = 232, short of the edge at 256, so its ray passes
    // the ledge and goes down to the floor: 130 - 64 = 66.
    EXPECT_NEAR(right, 66.0f, 1e-3f);
}

TEST_F(ZarkinProbesTest, ObjectsCountAsGroundButGhostsDoNot)
{
    // Builds a box 100 wide and 20 high centred on (100, 200), so its top is at y = 210. Two
    // crates made this way differ in nothing but their collision layer, and the test deletes them
    // itself.
    const auto crate = [&](const char* layer) {
        const std::string file = world.folder.write(std::string(layer) + ".qfo", std::string(R"({
  "Transform": {"Position": {"x": 100, "y": 200}, "Scale": {"x": 100, "y": 20}},
  "Collider": {"Box": {"ScaleOffset": {"x": 1, "y": 1}}, "CollisionLayerName": ")") + layer + R"("}
})");
        return DEVizedu2::ObjectFactory::instance->create(file);
    };
    // The feet are 3 above the crate's top, inside the reach of 7.5, while the tile floor is 149
    // below them. Ground found here can therefore only be a crate.
    Zarkin& player = playerAt({100.0f, 210.0f + FeetBelowPosition + 3.0f});
    DEVizedu2::GameObject* ghost = crate("Ghost");
    EXPECT_FALSE(ZarkinVask::isOnGround(&player));
    DEVizedu2::GameObject* box = crate("Objects");
    EXPECT_TRUE(ZarkinVask::isOnGround(&player));
    delete ghost;
    delete box;
}

TEST_F(ZarkinProbesTest, AWallIsInTheWayWithinThirtyUnitsOfEitherRay)
{
    Zarkin& player = playerAt({100.0f, 200.0f});
    struct Case {
        float gap;
        bool blocked;
    };
    // The gap is measured from the player's position, not from the edge of its collider: at x =
    // 355 the face at 384 is 29 away.
    for (const Case& c : {Case{29.0f, true}, Case{31.0f, false}}) {
        moveTo(player, {WallFace - c.gap, 200.0f});
        float low = 0.0f;
        float high = 0.0f;
        EXPECT_EQ(ZarkinVask::probeWall(&player, 0.0f, low, high), c.blocked) << c.gap;
        EXPECT_NEAR(low, c.gap, 1e-3f);
        EXPECT_NEAR(high, c.gap, 1e-3f);
        // At 180 degrees the rays go left, where Room has no wall. A ray that meets nothing
        // reports infinity, overwriting the distance of the call before.
        EXPECT_FALSE(ZarkinVask::probeWall(&player, 180.0f, low, high));
        EXPECT_TRUE(std::isinf(low));
    }
    // Only the low ray meets a wall that stands lower than the high one: that is enough.
    world.loadTiles({{"........",
                      "........",
                      "........",
                      "......#.",
                      "......#.",
                      "########"}},
                    {0.0f, 384.0f});
    // The wall now ends at y = 192, just under the player's position at 200, so the low ray passes
    // beneath that height and the high one above it.
    moveTo(player, {WallFace - 10.0f, 200.0f});
    float low = 0.0f;
    float high = 0.0f;
    EXPECT_TRUE(ZarkinVask::probeWall(&player, 0.0f, low, high));
    EXPECT_TRUE(std::isinf(high));
}

TEST_F(ZarkinProbesTest, TheWaterTestsLookTwentyUnitsUnderTheColliderCentre)
{
    Zarkin& player = playerAt({100.0f, 300.0f});
    struct Case {
        float y;
        bool surface;
        bool deep;
    };
    // The point tested is y - 20: 170 gives 150, in the surface row, and 120 gives 100, in the
    // deep row. 213 and 147 give 193 and 127, one unit beyond the surface row's upper and lower
    // edges, so they pin the offset of 20 closely.
    for (const Case& c : {Case{300.0f, false, false}, Case{170.0f, true, false}, Case{213.0f, false, false},
                          Case{120.0f, false, true}, Case{147.0f, false, true}}) {
        moveTo(player, {100.0f, c.y});
        EXPECT_EQ(ZarkinVask::isAtWaterSurface(), c.surface) << c.y;
        EXPECT_EQ(ZarkinVask::isInDeepWater(), c.deep) << c.y;
        EXPECT_EQ(ZarkinVask::isInWater(), c.surface || c.deep) << c.y;
    }
}

TEST(ZarkinProbesWithoutAMapTest, NoWaterAndNoGround)
{
    // No tiles are loaded here, so the probes have to cope with a world that has no map at all.
    testsupport::PlayerWorld world;
    Zarkin& player = world.spawnPlayer({0.0f, 0.0f});
    EXPECT_FALSE(ZarkinVask::isInWater());
    EXPECT_FALSE(ZarkinVask::isOnGround(&player));
    // The two distances may be left out when the verdict is all that is wanted.
    EXPECT_FALSE(ZarkinVask::probeWall(&player, 0.0f));
}

} // namespace
