/*
 * Feeds whole JSON level texts to the level system and checks what they turn into: a placed and
 * sized tile map, and objects whose bodies and colliders are known to the physics system. The
 * fixture writes one map file into the world's folder, and the tests wrap its path in a level text
 * and pass that to loadLevel. Results are read back through the level system, the object factory
 * and the collision manager, which belong to the same physics world.
 */
#include "engine/tiles/LevelSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Core.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/ColliderComponent.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/TileCollision.h"
#include "engine/serialization/Serializer.h"
#include "engine/tiles/TileLayer.h"
#include "engine/tiles/TileMap.h"
#include "engine/tiles/TileNode.h"
#include "tests/support/JsonText.h"
#include "tests/support/PhysicsWorld.h"

namespace {

using DEVizedu2::ColliderComponent;
using DEVizedu2::GameObject;
using DEVizedu2::KinematicsComponent;
using DEVizedu2::LevelSystem;
using DEVizedu2::TileMap;
using DEVizedu2::TransformComponent;

class LevelSystemTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the world has to come first: level is a
    // reference into it and mapFile is written into its folder.
    testsupport::PhysicsWorld world;
    LevelSystem& level = world.level();
    // Two layers of four by two cells, one string per row. The tests count on the '#' in the first
    // layer's corner being tile 1 and on 'w' in the second layer having collision id 2.
    std::string mapFile = testsupport::writeTileMap(world.folder, {{"#..#", "...."}, {"....", ".ww."}});

    void load(const std::string& json)
    {
        level.loadLevel(*testsupport::parseJson(json));
    }
};

TEST_F(LevelSystemTest, ALevelsTileMapIsLoadedPlacedAndSizedByItsSection)
{
    EXPECT_EQ(DEVizedu2::Core::system<LevelSystem>(), &level);
    load(R"({"TileMap": {"File": ")" + mapFile + R"(", "Position": {"x": 100, "y": 500}, "Scale": {"x": 63.9, "y": 32}}})");
    const std::shared_ptr<TileMap> map = level.getTileMap();
    ASSERT_NE(map, nullptr);
    EXPECT_FLOAT_EQ(map->origin.x, 100.0f);
    EXPECT_FLOAT_EQ(map->origin.y, 500.0f);
    // The size is cut to a whole number, not rounded: 63.9 gives 63, and the positions below are
    // multiples of that 63.
    EXPECT_EQ(map->tileWidth, 63u);
    EXPECT_EQ(map->tileHeight, 32u);
    ASSERT_EQ(map->layers.size(), 2u);
    const auto* node = map->layers[0]->nodeAt(3, 0);
    ASSERT_NE(node, nullptr);
    const auto& transform = *node->getComponent<TransformComponent>();
    // A node sits at the centre of its cell: 100 + 3 * 63 + 31.5 = 320.5. Rows grow downwards from
    // the origin, so row 0 is centred at 500 - 16 = 484.
    EXPECT_FLOAT_EQ(transform.position.x, 100.0f + 3 * 63 + 31.5f);
    EXPECT_FLOAT_EQ(transform.position.y, 500.0f - 16.0f);
    EXPECT_FLOAT_EQ(transform.scale.x, 63.0f);
    // The point (164, 467) lies one unit inside the left and upper edges of cell (1, 1), which
    // spans x 163 to 226 and y 468 down to 436.
    EXPECT_EQ(DEVizedu2::tileCollisionIdAt(1, {100 + 63 + 1, 500 - 32 - 1}), 2);
}

TEST_F(LevelSystemTest, WithoutPositionOrScaleTheMapKeepsItsOwnAndAMissingFileGivesNoMap)
{
    load(R"({"TileMap": {"File": ")" + mapFile + R"("}})");
    ASSERT_NE(level.getTileMap(), nullptr);
    EXPECT_FLOAT_EQ(level.getTileMap()->origin.x, 0.0f);
    EXPECT_EQ(level.getTileMap()->tileWidth, 64u);

    // The map of the first load is still held here, so a null result shows that a failed load also
    // drops the previous map.
    load(R"({"TileMap": {"File": "Resources/Levels/nowhere.json", "Position": {"x": 1, "y": 1}}})");
    EXPECT_EQ(level.getTileMap(), nullptr);
    load(R"({"Objects": []})");
    EXPECT_EQ(level.getTileMap(), nullptr);
}

TEST_F(LevelSystemTest, UnloadingDeletesTheTileNodesAndTheNextLoadReadsTheFileAgain)
{
    load(R"({"TileMap": {"File": ")" + mapFile + R"(", "Position": {"x": 0, "y": 0}, "Scale": {"x": 64, "y": 64}}})");
    // Only a weak pointer may be kept: a shared one would hold the map alive and expired() could
    // not become true.
    std::weak_ptr<TileMap> first = level.getTileMap();
    level.getTileMap()->layers[0]->setTile(0, 0, 0); // as a destroyed tile would
    level.unloadTileMap();
    EXPECT_EQ(level.getTileMap(), nullptr);
    EXPECT_TRUE(first.expired());

    load(R"({"TileMap": {"File": ")" + mapFile + R"(", "Position": {"x": 0, "y": 0}, "Scale": {"x": 64, "y": 64}}})");
    ASSERT_NE(level.getTileMap(), nullptr);
    ASSERT_EQ(level.getTileMap()->layers.size(), 2u);
    // Tile 1 is back although the cell was emptied before unloading, so the changed map was not
    // reused.
    EXPECT_EQ(level.getTileMap()->layers[0]->tileAt(0, 0), 1);
}

TEST_F(LevelSystemTest, ALevelsObjectsGetTheirBodiesAndCollidersWithEachInstancesOverrides)
{
    const std::string crate = world.folder.write("crate.qfo", R"({"Type": "Crate", "Transform": {"Scale": {"x": 64, "y": 64}},
        "Kinematics": {"Mass": 4, "Restitution": 0.1},
        "Collider": {"Box": {"ScaleOffset": {"x": 0.5, "y": 1}}, "CollisionLayerName": "Objects"}})");
    // The first instance only sets a position and takes the rest from the crate; the second
    // replaces both the kinematics and the collider.
    load(R"({"Objects": [{"Type": ")" + crate + R"(", "Instances": [
                {"Transform": {"Position": {"x": 10, "y": 20}}},
                {"Kinematics": {"Velocity": {"x": 5, "y": 0}},
                 "Collider": {"Circle": {"ScaleOffset": 2}, "CollisionLayerName": "Ghost"}}]}],
        "TileMap": {"File": ")" + mapFile + R"(", "Position": {"x": 0, "y": 0}, "Scale": {"x": 64, "y": 64}}})");
    const auto& objects = world.game().core().objectFactory.objects;
    ASSERT_EQ(objects.size(), 2u);
    // Entries are taken in container order, which the test expects to match the order of the
    // instances in the level text.
    GameObject& plain = *objects.begin()->second;
    GameObject& overridden = *std::next(objects.begin())->second;
    auto& physics = world.physics();

    const KinematicsComponent& body = *plain.getComponent<KinematicsComponent>();
    EXPECT_FLOAT_EQ(body.mass, 4.0f);
    EXPECT_EQ(body.inList, 1);
    const ColliderComponent& box = *plain.getComponent<ColliderComponent>();
    EXPECT_TRUE(box.registered);
    EXPECT_EQ(box.layerName, "Objects");
    EXPECT_FLOAT_EQ(static_cast<const DEVizedu2::Physics::Box&>(*box.shape).scaleOffset.x, 0.5f);

    // The override starts from the section defaults, not the archetype's, and the body is listed once.
    const KinematicsComponent& moving = *overridden.getComponent<KinematicsComponent>();
    EXPECT_FLOAT_EQ(moving.mass, 1.0f);
    EXPECT_FLOAT_EQ(moving.restitution, 0.5f);
    EXPECT_FLOAT_EQ(moving.velocity.x, 5.0f);
    EXPECT_EQ(moving.inList, 1);
    // Counting in the list itself would reveal a second entry left over from applying the crate's
    // section and then the instance's.
    EXPECT_EQ(std::count(physics.bodies.begin(), physics.bodies.end(), &moving), 1);
    const ColliderComponent& ball = *overridden.getComponent<ColliderComponent>();
    ASSERT_NE(ball.shape, nullptr);
    EXPECT_EQ(ball.shape->kind, DEVizedu2::Physics::ShapeKind::Circle);
    EXPECT_EQ(ball.layerName, "Ghost");
    EXPECT_TRUE(ball.registered);
    EXPECT_EQ(physics.getCollisionManager().findBucket("Ghost")->colliders.front(), &ball);
    // One collider remains here, the plain crate's. The second object must not stay in this bucket
    // once its override has moved it to "Ghost".
    EXPECT_TRUE(physics.getCollisionManager().findBucket("Objects")->colliders.size() == 1);
}

} // namespace
