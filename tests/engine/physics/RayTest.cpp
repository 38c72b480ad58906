#include "engine/physics/Ray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/objects/GameObject.h"
#include "engine/physics/CollisionManager.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/TileRayCast.h"
#include "tests/support/PhysicsWorld.h"

namespace {

using DEVizedu2::LayerRef;
using DEVizedu2::Ray;
using DEVizedu2::RayResult;
using DEVizedu2::Vec2;
using testsupport::PhysicsWorld;

constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr int TileMapId = static_cast<int>(DEVizedu2::TileMapObjectId);

Vec2 direction(float degrees)
{
    const float radians = degrees * 3.14159265358979f / 180.0f;
    return {std::cos(radians), std::sin(radians)};
}

TEST(RayPrimitivesTest, BoxesAndCirclesFromOutsideAndInside)
{
    EXPECT_FLOAT_EQ(DEVizedu2::rayVsBox({-20, 0}, {1, 0}, {0, 0}, {5, 5}), 15.0f);
    EXPECT_FLOAT_EQ(DEVizedu2::rayVsBox({1, 1}, {1, 0}, {0, 0}, {5, 5}), 0.0f);
    EXPECT_FLOAT_EQ(DEVizedu2::rayVsBox({-20, 0}, {-1, 0}, {0, 0}, {5, 5}), -1.0f);
    // Parallel to the sides (|x| < 0.001): only an origin within the box's x range can hit it.
    EXPECT_FLOAT_EQ(DEVizedu2::rayVsBox({6, -20}, {0.0005f, 1}, {0, 0}, {5, 5}), -1.0f);
    EXPECT_NEAR(DEVizedu2::rayVsBox({4, -20}, {0.0005f, 1}, {0, 0}, {5, 5}), 15.0f, 1e-3f);
    EXPECT_FLOAT_EQ(DEVizedu2::rayVsRect({-20, 0}, {1, 0}, {0, 0}, {10, 10}), 15.0f);

    EXPECT_FLOAT_EQ(DEVizedu2::rayVsCircle({-20, 0}, {1, 0}, {0, 0}, 5), 15.0f);
    EXPECT_FLOAT_EQ(DEVizedu2::rayVsCircle({-20, 0}, {-1, 0}, {0, 0}, 5), -1.0f);
    EXPECT_FLOAT_EQ(DEVizedu2::rayVsCircle({-20, 6}, {1, 0}, {0, 0}, 5), -1.0f);
    EXPECT_FLOAT_EQ(DEVizedu2::rayVsCircle({1, 0}, {-1, 0}, {0, 0}, 5), 0.0f);
}

TEST(RayPrimitivesTest, ASegmentIsHitWithinItsBoundsAndNeverWhenParallel)
{
    const Vec2 n = direction(45);
    EXPECT_NEAR(DEVizedu2::rayVsSegment({5, 20}, {0, -1}, {0, 10}, {10, 0}, n), 15.0f, 1e-4f);
    EXPECT_FLOAT_EQ(DEVizedu2::rayVsSegment({15, 20}, {0, -1}, {0, 10}, {10, 0}, n), -1.0f);
    EXPECT_FLOAT_EQ(DEVizedu2::rayVsSegment({0, 0}, {1, 0}, {0, 5}, {10, 5}, {0, 1}), -1.0f);
    EXPECT_LT(DEVizedu2::rayVsSegment({5, 20}, {0, 1}, {0, 10}, {10, 0}, n), 0.0f);
}

class RayCastTest : public ::testing::Test {
protected:
    PhysicsWorld world;

    RayResult cast(Ray ray, Vec2 origin, Vec2 dir)
    {
        ray.origin = origin;
        ray.direction = dir;
        RayResult result;
        result.distance = Infinity;
        result.hit = false;
        result.point = {-7, -7};
        world.physics().castRay(ray, result);
        return result;
    }

    Ray layers(std::initializer_list<const char*> names, int exclude = 0)
    {
        Ray ray;
        ray.excludeListedLayers = exclude;
        for (const char* name : names) {
            ray.addLayer(name, world.manager());
        }
        return ray;
    }
};

TEST_F(RayCastTest, FindsTheNearestColliderOnTheAdmittedLayers)
{
    DEVizedu2::GameObject& near = world.add({.position = {200, 0}, .layer = "Player"});
    DEVizedu2::GameObject& far = world.add({.position = {400, 0}, .shape = testsupport::Shape::Circle});
    world.add({.position = {100, 0}, .layer = "Ghost"});

    RayResult result = cast(layers({"Player", "Objects"}), {0, 0}, {1, 0});
    ASSERT_TRUE(result.hit);
    EXPECT_FLOAT_EQ(result.distance, 168.0f);
    EXPECT_EQ(result.objectId, static_cast<int>(near.id));
    EXPECT_FLOAT_EQ(result.point.x, 168.0f);

    result = cast(layers({"Objects"}), {0, 0}, {1, 0});
    EXPECT_FLOAT_EQ(result.distance, 368.0f);
    EXPECT_EQ(result.objectId, static_cast<int>(far.id));

    // Every layer but the listed ones.
    result = cast(layers({"Ghost", "Player"}, 1), {0, 0}, {1, 0});
    EXPECT_EQ(result.objectId, static_cast<int>(far.id));

    // From inside a shape: distance 0, hit at the origin.
    result = cast(layers({"Objects"}), {410, 5}, {0, 1});
    EXPECT_FLOAT_EQ(result.distance, 0.0f);
    EXPECT_FLOAT_EQ(result.point.x, 410.0f);
    EXPECT_FLOAT_EQ(result.point.y, 5.0f);
}

TEST_F(RayCastTest, AMissLeavesTheResultAsTheCallerSetIt)
{
    world.add({.position = {200, 0}});
    const RayResult result = cast(layers({"Objects"}), {0, 0}, {-1, 0});
    EXPECT_FALSE(result.hit);
    EXPECT_EQ(result.distance, Infinity);
    EXPECT_FLOAT_EQ(result.point.x, -7.0f);

    // An empty filter admits nothing, or everything when it excludes.
    EXPECT_FALSE(cast(Ray{}, {0, 0}, {1, 0}).hit);
    Ray all;
    all.excludeListedLayers = 1;
    EXPECT_TRUE(cast(all, {0, 0}, {1, 0}).hit);
}

TEST_F(RayCastTest, AnUnknownLayerIsLeftOutWithAConsoleLine)
{
    testing::internal::CaptureStdout();
    Ray ray = layers({"Objects", "Wrold"});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Attempted to add an invalid layer \"Wrold\" to a Ray.\n\n");
    ASSERT_EQ(ray.layers.size(), 1u);
    EXPECT_EQ(ray.layers[0].name, "Objects");
    EXPECT_EQ(ray.layers[0].id, 3);
    EXPECT_GE(ray.layers.capacity(), 6u);
}

TEST_F(RayCastTest, AKeptRayLooksItsLayersUpOnlyWhenTheManagersLayersChanged)
{
    Ray ray;
    DEVizedu2::useLayers(ray, {"Objects", "Player"}, world.manager());
    ASSERT_EQ(ray.layers.size(), 2u);
    EXPECT_EQ(ray.layers[0].id, 3);
    EXPECT_EQ(ray.layers[1].id, 2);

    // Nothing changed: the same filter, not built again.
    const LayerRef* kept = ray.layers.data();
    DEVizedu2::useLayers(ray, {"Objects", "Player"}, world.manager());
    EXPECT_EQ(ray.layers.data(), kept);
    EXPECT_EQ(ray.layers[0].id, 3);

    // Another set of names, or the same names at other ids, is looked up again.
    DEVizedu2::useLayers(ray, {"Objects"}, world.manager());
    ASSERT_EQ(ray.layers.size(), 1u);
    ASSERT_EQ(world.manager().deleteLayer("Player"), 2);
    DEVizedu2::useLayers(ray, {"Objects"}, world.manager());
    ASSERT_EQ(ray.layers.size(), 1u);
    EXPECT_EQ(ray.layers[0].id, 2);

    // The same names in another manager (a ray kept from one level to the next) are looked up there.
    DEVizedu2::CollisionManager next;
    ASSERT_TRUE(next.addLayer("Objects", true));
    DEVizedu2::useLayers(ray, {"Objects"}, next);
    ASSERT_EQ(ray.layers.size(), 1u);
    EXPECT_EQ(ray.layers[0].id, 1);
}

// A 6 × 4 map at the origin, cells of 64: rows count down from y = 0.
class TileRayTest : public RayCastTest {
protected:
    void SetUp() override
    {
        world.loadTiles({{"......", "..L.w.", "......", "######"}}, {0, 0});
    }
};

TEST_F(TileRayTest, ADownwardRayMeetsTheSlopeFaceAndTheGround)
{
    // Over the slope cell (128..192, -128..-64), whose face runs from its top-left to its bottom-right corner.
    RayResult result = cast(layers({"World"}), {144, -10}, {0, -1});
    ASSERT_TRUE(result.hit);
    EXPECT_EQ(result.objectId, TileMapId);
    EXPECT_NEAR(result.point.y, -64 - 16, 1e-3f);
    // From inside the solid half: the whole cell, at distance 0.
    result = cast(layers({"World"}), {140, -120}, {0, -1});
    EXPECT_FLOAT_EQ(result.distance, 0.0f);
    // Water never stops a ray: this one goes on to the ground (top at y = -192).
    result = cast(layers({"World"}), {288, -10}, {0, -1});
    EXPECT_NEAR(result.point.y, -192.0f, 1e-3f);
}

TEST_F(TileRayTest, RaysSeeTilesOnlyWithTheWorldLayerAndAnOriginInsideTheGrid)
{
    EXPECT_FALSE(cast(layers({"Objects"}), {20, -10}, {0, -1}).hit);
    EXPECT_TRUE(cast(layers({"World"}), {20, -10}, {0, -1}).hit);
    EXPECT_FALSE(cast(layers({"World"}), {-20, -10}, {0, -1}).hit);
    EXPECT_FALSE(cast(layers({"World"}), {20, 10}, {0, -1}).hit);
    // Anywhere in the last column (x 320 to 384) or the last row (y -192 to -256) starts in that cell.
    EXPECT_TRUE(cast(layers({"World"}), {330, -10}, {0, -1}).hit);
    EXPECT_TRUE(cast(layers({"World"}), {383, -10}, {0, -1}).hit);
    EXPECT_TRUE(cast(layers({"World"}), {319, -10}, {0, -1}).hit);
    const RayResult inGround = cast(layers({"World"}), {20, -200}, {-1, 0});
    EXPECT_TRUE(inGround.hit);
    EXPECT_FLOAT_EQ(inGround.distance, 0.0f);
    // Past the far sides the ray starts outside the map.
    EXPECT_FALSE(cast(layers({"World"}), {385, -10}, {0, -1}).hit);
    EXPECT_FALSE(cast(layers({"World"}), {20, -257}, {0, 1}).hit);

    // Three cells wide: a downward ray in the far part of the last column meets the ground under it.
    world.loadTiles({{"...", "...", "###"}}, {0, 0});
    const RayResult down = cast(layers({"World"}), {130, -10}, {0, -1});
    ASSERT_TRUE(down.hit);
    EXPECT_NEAR(down.point.y, -128.0f, 1e-3f);
}

TEST_F(TileRayTest, ARayThatMeetsNoTileStopsAtTheMapsEdge)
{
    for (const float degrees : {0.0f, 90.0f, 180.0f, 33.0f, 135.0f, 0.01f, 89.99f}) {
        EXPECT_FALSE(cast(layers({"World"}), {10, -10}, direction(degrees)).hit) << degrees;
    }
    // No direction at all: the start cell alone.
    EXPECT_FALSE(cast(layers({"World"}), {10, -10}, {0, 0}).hit);
    EXPECT_TRUE(cast(layers({"World"}), {140, -120}, {0, 0}).hit);
}

TEST_F(TileRayTest, ADiagonalRayVisitsEveryCellOnItsLineInOrder)
{
    // From a point 0.8 of a row down in cell (0, 0), 0.6 rows down per column: the ray crosses into row 1
    // inside column 0 and enters the solid cell (1, 1) through its left side, at y = -70.4.
    world.loadTiles({{"......", ".#....", "......", "##...."}}, {0, 0});
    const RayResult result = cast(layers({"World"}), {32, -51.2f}, Vec2{1, -0.6f}.normalized());
    ASSERT_TRUE(result.hit);
    EXPECT_EQ(result.objectId, TileMapId);
    EXPECT_NEAR(result.point.x, 64.0f, 1e-3f);
    EXPECT_NEAR(result.point.y, -70.4f, 1e-3f);
}

TEST_F(TileRayTest, ARayFromOutsideTheSlopesSolidHalfMeetsTheCellsSide)
{
    // Behind the face line (seen from the cell's centre), the whole cell counts: this ray meets its left side.
    const RayResult result = cast(layers({"World"}), {20, -20}, Vec2{140, -80}.normalized());
    ASSERT_TRUE(result.hit);
    EXPECT_NEAR(result.point.x, 128.0f, 1e-3f);
}

TEST_F(TileRayTest, ANearerColliderWinsOverTheTiles)
{
    DEVizedu2::GameObject& crate = world.add({.position = {20, -100}, .scale = {20, 20}});
    const RayResult result = cast(layers({"World", "Objects"}), {20, -10}, {0, -1});
    EXPECT_EQ(result.objectId, static_cast<int>(crate.id));
    EXPECT_FLOAT_EQ(result.distance, 80.0f);
}

TEST(TileRayHandlersTest, SlopesFaceTheirOpenCornerAndWaterIsTransparent)
{
    // The cell (0, 0)–(64, 64); a ray straight down through x = 16 from above.
    struct Case {
        int id;
        float y;
    };
    for (const Case c : {Case{4, 48}, Case{5, 16}, Case{6, 64}, Case{7, 64}, Case{1, 64}, Case{9, 48}, Case{2, -1}}) {
        Ray ray;
        ray.origin = {16, 100};
        ray.direction = {0, -1};
        const float d = DEVizedu2::rayVsTileShape(ray, c.id, {0, 0}, {64, 64});
        EXPECT_NEAR(c.y < 0 ? d : 100 - d, c.y, 1e-3f) << c.id;
    }
}

} // namespace
