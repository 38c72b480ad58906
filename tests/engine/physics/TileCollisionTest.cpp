#include "engine/physics/TileCollision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/CollisionManager.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tiles/TileMap.h"
#include "tests/support/PhysicsWorld.h"

namespace {

using DEVizedu2::GameObject;
using DEVizedu2::TileCollisionId;
using DEVizedu2::Vec2;
using testsupport::BodyPlan;
using testsupport::PhysicsWorld;
using testsupport::bodyOf;
using testsupport::transformOf;

constexpr float K = 0.70710678f; // cos 45°

// --- the handlers of one cell: the cell is (0, 0)–(64, 64)

struct HandlerCase {
    const char* label;
    int id;
    bool circle;
    Vec2 a; // box min corner, or circle centre
    Vec2 b; // box max corner, or (radius, radius)
    bool hit;
    Vec2 normal;
    float penetration;
};

class TileHandlerTest : public ::testing::TestWithParam<HandlerCase> {};

TEST_P(TileHandlerTest, NormalPointsFromTheColliderIntoTheTile)
{
    const HandlerCase& c = GetParam();
    const auto& table = c.circle ? DEVizedu2::collideCircleWithTile : DEVizedu2::collideBoxWithTile;
    ASSERT_NE(table[static_cast<std::size_t>(c.id)], nullptr);
    Vec2 normal;
    float penetration = -1.0f;
    const bool hit = table[static_cast<std::size_t>(c.id)](normal, penetration, c.a, c.b, {0, 0}, {64, 64});
    ASSERT_EQ(hit, c.hit);
    if (!hit) {
        return;
    }
    EXPECT_NEAR(normal.x, c.normal.x, 1e-5f);
    EXPECT_NEAR(normal.y, c.normal.y, 1e-5f);
    EXPECT_NEAR(penetration, c.penetration, 1e-3f);
}

// A box whose bottom-left corner (10, 40) lies below the lower-left slope's face (y = 64 − x) by 14 / √2.
INSTANTIATE_TEST_SUITE_P(
    Cells, TileHandlerTest,
    ::testing::Values(
        HandlerCase{"boxOnSolid", 1, false, {10, 60}, {50, 100}, true, {0, -1}, 4},
        HandlerCase{"boxAgainstSolidFromTheLeft", 8, false, {-30, 10}, {2, 40}, true, {1, 0}, 2},
        HandlerCase{"boxOnSlopeFace", 4, false, {10, 40}, {30, 60}, true, {-K, -K}, 14 * K},
        HandlerCase{"boxAboveSlopeFace", 4, false, {10, 60}, {30, 80}, false, {}, 0},
        // Its bottom-left corner outside the cell: the cell as a full square.
        HandlerCase{"boxOverTheSlopesFoot", 4, false, {-20, 20}, {10, 50}, true, {1, 0}, 10},
        HandlerCase{"boxOnTheMirroredSlope", 5, false, {34, 40}, {54, 60}, true, {K, -K}, 14 * K},
        HandlerCase{"boxUnderTheUpperLeftSlope", 6, false, {10, 4}, {30, 24}, true, {-K, K}, 14 * K},
        HandlerCase{"boxUnderTheUpperRightSlope", 12, false, {34, 4}, {54, 24}, true, {K, K}, 14 * K},
        HandlerCase{"circleOnSolid", 1, true, {32, 70}, {8, 8}, true, {0, -1}, 2},
        HandlerCase{"circleBesideSolid", 1, true, {-9, 32}, {8, 8}, false, {}, 0},
        HandlerCase{"circleOnSlopeFace", 4, true, {36, 36}, {8, 8}, true, {-K, -K}, 8 - 8 * K},
        HandlerCase{"circleClearOfSlope", 4, true, {48, 48}, {8, 8}, false, {}, 0},
        // The centre behind the face: the whole cell.
        HandlerCase{"circleInsideSlope", 4, true, {20, 20}, {8, 8}, true, {1, 0}, 28},
        HandlerCase{"circleOnTheLowerRightSlope", 10, true, {28, 36}, {8, 8}, true, {K, -K}, 8 - 8 * K},
        HandlerCase{"circleUnderTheUpperLeftSlope", 11, true, {36, 28}, {8, 8}, true, {-K, K}, 8 - 8 * K}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TileHandlerTest, WaterHasNoCollisionHandler)
{
    for (int id : {0, 2, 3}) {
        EXPECT_EQ(DEVizedu2::collideBoxWithTile[static_cast<std::size_t>(id)], nullptr);
        EXPECT_EQ(DEVizedu2::collideCircleWithTile[static_cast<std::size_t>(id)], nullptr);
    }
}

TEST(TileHandlerTest, ASlopeCellTakenAsASquarePushesAlongTheSmallerOverlap)
{
    Vec2 normal;
    float penetration = 0.0f;
    ASSERT_TRUE(DEVizedu2::collideBoxWithSlopeCell(normal, penetration, {10, 60}, {20, 90}, {0, 0}, {64, 64}));
    EXPECT_FLOAT_EQ(normal.y, -1.0f);
    EXPECT_FLOAT_EQ(penetration, 4.0f);
    ASSERT_TRUE(DEVizedu2::collideBoxWithSlopeCell(normal, penetration, {-20, 10}, {3, 50}, {0, 0}, {64, 64}));
    EXPECT_FLOAT_EQ(normal.x, 1.0f);
    EXPECT_FLOAT_EQ(penetration, 3.0f);
    EXPECT_FALSE(DEVizedu2::collideBoxWithSlopeCell(normal, penetration, {-20, 10}, {-1, 50}, {0, 0}, {64, 64}));
}

// --- a collider against a map: rows count down from the origin (0, 0), cells of 64

BodyPlan boxAt(Vec2 position, Vec2 size = {64, 64}, std::string layer = "Objects")
{
    return {.position = position, .scale = size, .layer = std::move(layer),
            .body = {.friction = 1.0f, .hasGravity = false}};
}

class TileMapCollisionTest : public ::testing::Test {
protected:
    PhysicsWorld world;

    // The one contact of the step, or null when there is not exactly one.
    const DEVizedu2::Contact* onlyContact()
    {
        const auto& contacts = world.manager().contacts;
        return contacts.size() == 1 ? contacts.front().get() : nullptr;
    }
};

TEST_F(TileMapCollisionTest, AFloorUnderAWideBoxGivesTheHitOfItsLeftmostCell)
{
    world.loadTiles({{"....", "....", "####"}}, {0, 0});
    // Floor top at y = -128; the box is 100 wide, 1 unit into the floor, its left edge 10 units into cell 0.
    GameObject& box = world.add(boxAt({60, -128 + 31}, {100, 64}));
    world.step(0.0001f);
    const DEVizedu2::Contact* found = onlyContact();
    ASSERT_NE(found, nullptr);
    const DEVizedu2::Contact& contact = *found;
    EXPECT_FLOAT_EQ(contact.normal.x, 0.0f);
    EXPECT_FLOAT_EQ(contact.normal.y, -1.0f);
    EXPECT_NEAR(contact.penetration, 1.0f, 1e-3f);
    EXPECT_EQ(contact.objectIdA, static_cast<int>(box.id));
    EXPECT_EQ(contact.objectIdB, static_cast<int>(DEVizedu2::TileMapObjectId));
    EXPECT_EQ(contact.colliderB, nullptr);
    EXPECT_NEAR(transformOf(box).position.y, -128 + 32 - 0.02f, 1e-3f);
}

TEST_F(TileMapCollisionTest, AWallAndAFloorAverageIntoADiagonalNormal)
{
    world.loadTiles({{"...#", "...#", "####"}}, {0, 0});
    // Two rows: the wall cell (3, 1) is 2 units to the right, the floor 4 units down.
    world.add(boxAt({192 - 32 + 2, -128 + 32 - 4}, {64, 64}));
    world.physics().collisionManager.detect(world.physics().settings);
    const DEVizedu2::Contact* found = onlyContact();
    ASSERT_NE(found, nullptr);
    const DEVizedu2::Contact& contact = *found;
    EXPECT_FLOAT_EQ(contact.normal.x, 0.5f);
    EXPECT_FLOAT_EQ(contact.normal.y, -0.5f);
    EXPECT_NEAR(contact.penetration, 3.0f, 1e-3f);
}

TEST_F(TileMapCollisionTest, ACeilingInTheTopRowStandsForItsRow)
{
    world.loadTiles({{"####", "....", "...."}}, {0, 0});
    world.add(boxAt({100, -64 - 30 + 4}, {100, 60}));
    world.physics().collisionManager.detect(world.physics().settings);
    const DEVizedu2::Contact* found = onlyContact();
    ASSERT_NE(found, nullptr);
    const DEVizedu2::Contact& contact = *found;
    EXPECT_FLOAT_EQ(contact.normal.x, 0.0f);
    EXPECT_FLOAT_EQ(contact.normal.y, 1.0f);
    EXPECT_NEAR(contact.penetration, 4.0f, 1e-3f);
}

TEST_F(TileMapCollisionTest, ATileContactStartsAnewEveryStepAndEndsOnceAfterLeaving)
{
    world.loadTiles({{"....", "####"}}, {0, 0});
    GameObject& box = world.add(boxAt({100, -64 + 31}));
    for (int i = 0; i < 3; ++i) {
        world.step();
        transformOf(box).position.y = -64 + 31; // held in the floor
        const auto posted = world.takeCollisions();
        const std::size_t expected = i == 0 ? 1u : 2u;
        ASSERT_EQ(posted.size(), expected) << i;
        EXPECT_EQ(posted.back().name, "CollisionStart");
        if (i > 0) {
            EXPECT_EQ(posted.front().name, "CollisionEnd");
        }
    }
    transformOf(box).position.y = 100.0f;
    world.step();
    const auto posted = world.takeCollisions();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, "CollisionEnd");
    world.step();
    EXPECT_TRUE(world.takeCollisions().empty());
}

TEST_F(TileMapCollisionTest, TriggersNeverMeetTilesAndGhostsOnlyReportThem)
{
    world.loadTiles({{"....", "####"}}, {0, 0});
    world.add(boxAt({50, -64 + 30}, {64, 64}, "Trigger"));
    GameObject& ghost = world.add(boxAt({150, -64 + 30}, {64, 64}, "Ghost"));
    world.step(0.0001f);
    const DEVizedu2::Contact* found = onlyContact();
    ASSERT_NE(found, nullptr);
    const DEVizedu2::Contact& contact = *found;
    EXPECT_EQ(contact.objectIdA, static_cast<int>(ghost.id));
    EXPECT_EQ(contact.logicOnly, 1);
    EXPECT_FLOAT_EQ(transformOf(ghost).position.y, -64 + 30);
    EXPECT_EQ(world.takeCollisions().size(), 1u);
}

TEST_F(TileMapCollisionTest, StaticCollidersAndShapelessOnesAreNotTestedAgainstTiles)
{
    world.loadTiles({{"....", "####"}}, {0, 0});
    world.add({.position = {50, -64}, .dynamic = false});
    world.add({.position = {150, -64}, .shape = testsupport::Shape::None});
    world.step();
    EXPECT_TRUE(world.manager().contacts.empty());
}

TEST_F(TileMapCollisionTest, ABodyFallingOntoTheGroundComesToRestOnIt)
{
    world.loadTiles({{"......", "......", "......", "######"}}, {0, 0});
    GameObject& box = world.add({.position = {150, -40}, .scale = {48, 48}, .body = {.restitution = 0.0f}});
    bodyOf(box).gravity = world.physics().settings.gravity;
    float lowest = 0.0f;
    for (int i = 0; i < 240; ++i) {
        world.step();
        if (i > 120) {
            lowest = std::min(lowest, transformOf(box).position.y + 24.0f - -192.0f);
        }
    }
    // Resting on the floor (top at y = -192) within the slop and one step's fall, without sinking further.
    EXPECT_NEAR(transformOf(box).position.y - 24.0f, -192.0f, 0.6f);
    EXPECT_GT(lowest, -0.6f);
}

// A terrain and its surface line, left to right.
struct Terrain {
    const char* label;
    std::vector<std::string> rows;
    std::vector<Vec2> surface;
};

// One slope cell each way, and slopes of two cells climbing over solid ground, as the levels build them.
const std::vector<Terrain> SlopedTerrains{
    {"oneCell",
     {"............", "............", "....J##L....", "############"},
     {{0, -192}, {256, -192}, {320, -128}, {448, -128}, {512, -192}, {768, -192}}},
    {"twoCells",
     {"............", ".....J#L....", "....J###L...", "############"},
     {{0, -192}, {256, -192}, {384, -64}, {448, -64}, {576, -192}, {768, -192}}},
};

// How far a walker is clear of the ground (negative: into it): a box by its bottom edge, straight down; a circle
// by its distance to the nearest point of the surface.
float clearance(const std::vector<Vec2>& ground, Vec2 centre, float half, bool circle)
{
    if (circle) {
        float nearest = 1e9f;
        for (std::size_t i = 0; i + 1 < ground.size(); ++i) {
            const Vec2 a = ground[i];
            const Vec2 ab = ground[i + 1] - a;
            const float t = std::clamp((centre - a).dot(ab) / ab.dot(ab), 0.0f, 1.0f);
            nearest = std::min(nearest, (centre - (a + ab * t)).length());
        }
        return nearest - half;
    }
    float highest = -1e9f;
    for (std::size_t i = 0; i + 1 < ground.size(); ++i) {
        const Vec2 a = ground[i];
        const Vec2 b = ground[i + 1];
        const float left = std::max(a.x, centre.x - half);
        const float right = std::min(b.x, centre.x + half);
        if (left > right) {
            continue;
        }
        const float slope = (b.y - a.y) / (b.x - a.x);
        highest = std::max({highest, a.y + slope * (left - a.x), a.y + slope * (right - a.x)});
    }
    return centre.y - half - highest;
}

class TileSlopeTest : public ::testing::TestWithParam<Terrain> {};

TEST_P(TileSlopeTest, BoxesAndCirclesWalkUpAndDownBothSlopesWithoutSinkingOrJittering)
{
    const Terrain& terrain = GetParam();
    const float upStart = terrain.surface[1].x;
    const float upEnd = terrain.surface[2].x;
    const float downStart = terrain.surface[3].x;
    const float downEnd = terrain.surface[4].x;
    for (const testsupport::Shape shape : {testsupport::Shape::Box, testsupport::Shape::Circle}) {
        // Walking speeds like the player's (its terminal speed is 420).
        for (const float speed : {200.0f, 420.0f}) {
            const bool circle = shape == testsupport::Shape::Circle;
            const std::string what = std::string(circle ? "circle at " : "box at ") + std::to_string(speed);
            PhysicsWorld walk;
            walk.loadTiles({terrain.rows}, {0, 0});
            GameObject& walker = walk.add({.position = {96, -192 + 24}, .scale = {48, 48}, .shape = shape,
                                           .body = {.terminalVelocity = {speed, -1}, .restitution = 0.0f}});
            int upSteps = 0;
            int downSteps = 0;
            float previousY = transformOf(walker).position.y;
            for (int i = 0; i < 400 && transformOf(walker).position.x < 680.0f; ++i) {
                bodyOf(walker).force.x = 30000.0f; // a walking push, renewed every step
                walk.step();
                const Vec2 p = transformOf(walker).position;
                const float gap = clearance(terrain.surface, p, 24.0f, circle);
                // Never deeper than one step's move where it runs into a slope.
                EXPECT_GT(gap, -speed * 0.016f - 0.1f) << what << ", step " << i;
                // Up the slope it keeps to the face step after step; down it, too fast for gravity to hold it
                // to the face, it only ever drops toward the ground, never bouncing back up. Landing, like
                // running into the slope, takes it at most one step's move deep.
                // Where the walker touches a 45° face: a box by its corner, a circle 24 × cos 45° from its centre.
                const float lead = circle ? 17.0f : 24.0f;
                if (p.x + lead > upStart + 16.0f && p.x + lead < upEnd - 8.0f) {
                    ++upSteps;
                    EXPECT_LT(std::fabs(gap), 0.6f) << what << ", step " << i;
                }
                if (p.x - lead > downStart + 8.0f && p.x - lead < downEnd - 16.0f) {
                    ++downSteps;
                    EXPECT_LT(p.y, previousY) << what << ", step " << i;
                }
                previousY = p.y;
            }
            EXPECT_GT(upSteps, 2) << what;
            EXPECT_GT(downSteps, 0) << what;
            // Past both slopes and back on the floor.
            EXPECT_GE(transformOf(walker).position.x, 680.0f) << what;
            EXPECT_NEAR(clearance(terrain.surface, transformOf(walker).position, 24.0f, circle), 0.0f, 0.6f) << what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Terrains, TileSlopeTest, ::testing::ValuesIn(SlopedTerrains),
                         [](const auto& info) { return std::string(info.param.label); });

// --- water: layer 1 of a two-layer map; the water surface row is row 1 (y from -128 to -64)

class WaterTest : public ::testing::Test {
protected:
    PhysicsWorld world;
    void SetUp() override
    {
        world.loadTiles({{"....", "....", "....", "...."}, {"....", "~~~~", "wwww", "wwww"}}, {0, 0});
    }

    GameObject& bodyAt(Vec2 centre, bool gravity = true)
    {
        GameObject& object = world.add({.position = centre, .scale = {16, 16}, .body = {.hasGravity = gravity}});
        bodyOf(object).velocity = {100.0f, -200.0f};
        return object;
    }
};

TEST_F(WaterTest, DeepWaterLiftsABodyWithTheBuoyancy)
{
    GameObject& object = bodyAt({100, -160});
    world.physics().collisionManager.detect(world.physics().settings);
    EXPECT_FLOAT_EQ(bodyOf(object).gravity.x, 0.0f);
    EXPECT_FLOAT_EQ(bodyOf(object).gravity.y, 1860.0f);
    // Lifted from the next step on.
    const float before = bodyOf(object).velocity.y;
    world.physics().integrate(0.016f);
    EXPECT_GT(bodyOf(object).velocity.y, before);
}

TEST_F(WaterTest, NearTheSurfaceABodyIsSlowedAndBelowThatLiftedByTheModifiedBuoyancy)
{
    GameObject& slowed = bodyAt({100, -64 - 0.64f}); // 1 % into the surface tile
    GameObject& lifted = bodyAt({200, -64 - 3.2f});  // 5 %
    world.physics().settings.waterTopBuoyancyModifier = 0.25f;
    world.physics().collisionManager.detect(world.physics().settings);
    EXPECT_FLOAT_EQ(bodyOf(slowed).gravity.y, 0.0f);
    EXPECT_FLOAT_EQ(bodyOf(slowed).velocity.x, 90.0f);
    EXPECT_FLOAT_EQ(bodyOf(slowed).velocity.y, -180.0f);
    EXPECT_FLOAT_EQ(bodyOf(lifted).gravity.y, 0.25f * 1860.0f);
    EXPECT_FLOAT_EQ(bodyOf(lifted).velocity.x, 100.0f);
}

TEST_F(WaterTest, OutOfTheWaterTheWorldGravityReturnsAndBodiesWithoutGravityKeepTheirs)
{
    GameObject& dry = bodyAt({100, -32});
    bodyOf(dry).gravity = {0, 1860};
    world.physics().settings.gravity = {0, -900};
    GameObject& weightless = bodyAt({200, -160}, false);
    bodyOf(weightless).gravity = {1, 2};
    world.physics().collisionManager.detect(world.physics().settings);
    EXPECT_FLOAT_EQ(bodyOf(dry).gravity.y, -900.0f);
    EXPECT_FLOAT_EQ(bodyOf(weightless).gravity.x, 1.0f);
    EXPECT_FLOAT_EQ(bodyOf(weightless).gravity.y, 2.0f);
}

TEST_F(WaterTest, ABodyDroppedIntoTheWaterComesUpAndFloatsAtTheSurface)
{
    // The game's settings slow bodies in the top 15 % of a surface tile.
    world.physics().settings.buoyancyMaxPercentFromWaterSurface = 0.15f;
    GameObject& object = world.add({.position = {100, -200}, .scale = {16, 16}});
    for (int i = 0; i < 600; ++i) {
        world.step();
    }
    // At rest in the slowing band just under the surface.
    EXPECT_LT(transformOf(object).position.y, -64.0f);
    EXPECT_GT(transformOf(object).position.y, -64.0f - 0.15f * 64.0f);
    EXPECT_NEAR(bodyOf(object).velocity.y, 0.0f, 1e-3f);
}

// --- the queries

TEST(TileQueriesTest, CollisionIdsOfBothLayersAndTheCellsOfWorldPoints)
{
    PhysicsWorld world;
    EXPECT_EQ(DEVizedu2::tileCollisionIdAt(0, {10, -10}), -1);
    const Vec2 none = DEVizedu2::worldToTileCell({10, -10});
    EXPECT_FLOAT_EQ(none.x, -1.0f);
    EXPECT_FLOAT_EQ(none.y, -1.0f);

    world.loadTiles({{"#L..", "...."}, {"....", "~w.."}}, {100, 500});
    EXPECT_EQ(DEVizedu2::tileCollisionIdAt(0, {110, 490}), 1);
    EXPECT_EQ(DEVizedu2::tileCollisionIdAt(0, {180, 450}), 4);
    EXPECT_EQ(DEVizedu2::tileCollisionIdAt(0, {250, 490}), 0);
    EXPECT_EQ(DEVizedu2::tileCollisionIdAt(1, {110, 430}), 3);
    EXPECT_EQ(DEVizedu2::tileCollisionIdAt(1, {170, 380}), 2);
    // Truncated toward zero: up to a cell outside the left or top edge still reads column or row 0.
    EXPECT_EQ(DEVizedu2::tileCollisionIdAt(0, {68, 490}), 1);
    EXPECT_EQ(DEVizedu2::tileCollisionIdAt(0, {110, 530}), 1);
    EXPECT_EQ(DEVizedu2::tileCollisionIdAt(0, {20, 490}), -1);
    EXPECT_EQ(DEVizedu2::tileCollisionIdAt(0, {360, 490}), -1);
    EXPECT_EQ(DEVizedu2::tileCollisionIdAt(0, {110, 370}), -1);

    const Vec2 cell = DEVizedu2::worldToTileCell({196, 404});
    EXPECT_FLOAT_EQ(cell.x, 1.5f);
    EXPECT_FLOAT_EQ(cell.y, 1.5f);
}

TEST(TileQueriesTest, AOneLayerMapHasNothingInItsWaterLayer)
{
    PhysicsWorld world;
    world.loadTiles({{"##", "##"}}, {0, 0});
    EXPECT_EQ(DEVizedu2::tileCollisionIdAt(1, {10, -10}), 0);
    EXPECT_EQ(DEVizedu2::tileCollisionIdAt(0, {10, -10}), 1);
}

} // namespace
