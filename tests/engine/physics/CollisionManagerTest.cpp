/*
 * Checks the collision manager's layer table, the pairs that may meet, and the buckets that hold
 * colliders by layer name. Tests on a PhysicsWorld start from the six layers its physics system
 * has made, while a bare CollisionManager starts with DefaultLayer alone. A layer's id is its
 * index in layers, so removing one shifts the ids after it, and the colliders, the pair flags and
 * the world layer have to follow.
 */
#include "engine/physics/CollisionManager.h"

#include <gtest/gtest.h>

#include "engine/physics/ColliderComponent.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/support/PhysicsWorld.h"

namespace {

using DEVizedu2::CollisionManager;
using testsupport::BodyPlan;
using testsupport::PhysicsWorld;
using testsupport::colliderOf;

TEST(CollisionLayersTest, ThePhysicsSystemMakesTheGamesSixLayersAndTheirPairs)
{
    PhysicsWorld world;
    const CollisionManager& manager = world.manager();
    const std::vector<std::string> names{"DefaultLayer", "World", "Player", "Objects", "Ghost", "Trigger"};
    ASSERT_EQ(manager.layerCount, 6);
    for (int id = 0; id < 6; ++id) {
        EXPECT_EQ(manager.layers[static_cast<std::size_t>(id)]->name, names[static_cast<std::size_t>(id)]);
        EXPECT_EQ(manager.layers[static_cast<std::size_t>(id)]->id, id);
        // The first four layers are solid; Ghost and Trigger are not.
        EXPECT_EQ(manager.layerSolid(id), id < 4);
    }
    // Rows of the matrix, one bit per column in id order.
    const std::vector<std::string> matrix{"111111", "111110", "111111", "111111", "111101", "101110"};
    // Reading the last row, 101110: Trigger meets DefaultLayer, Player, Objects and Ghost, but
    // neither World nor itself. Building a whole row as text makes a failure show all six pairs at
    // once.
    for (int a = 0; a < 6; ++a) {
        std::string row;
        for (int b = 0; b < 6; ++b) {
            row += manager.layersPair(a, b) ? '1' : '0';
        }
        EXPECT_EQ(row, matrix[static_cast<std::size_t>(a)]) << names[static_cast<std::size_t>(a)];
    }
}

TEST(CollisionLayersTest, ANewLayerMeetsEveryLayerAndANameIsTakenOnce)
{
    CollisionManager manager;
    EXPECT_TRUE(manager.addLayer("Water", false));
    // The name alone decides: a different solid flag does not make it a new layer.
    EXPECT_FALSE(manager.addLayer("Water", true));
    EXPECT_FALSE(manager.addLayer("DefaultLayer", true));
    ASSERT_EQ(manager.layerCount, 2);
    EXPECT_TRUE(manager.layersPair(1, 1));
    EXPECT_TRUE(manager.layersPair(0, 1));
    // Adding a layer also lengthens the rows of the existing ones, here to two entries for
    // DefaultLayer.
    EXPECT_EQ(manager.layers[0]->collidesWith.size(), 2u);
    // One unknown name makes the call change nothing, even for the layer that does exist.
    manager.setLayersCollide("Water", "Nowhere", false);
    EXPECT_TRUE(manager.layersPair(1, 1));
    // One direction is enough for a pair to meet.
    manager.layers[1]->collidesWith[0] = false;
    // Row 1 has lost its flag for column 0, but row 0 still has its flag for column 1.
    EXPECT_TRUE(manager.layersPair(0, 1));
    // Turning a pair off for good takes both flags, so code that wants this should call
    // setLayersCollide and not write a single row.
    manager.setLayersCollide("DefaultLayer", "Water", false);
    EXPECT_FALSE(manager.layersPair(1, 0));
}

TEST(CollisionLayersTest, RemovingALayerMovesItsCollidersToTheDefaultLayerAndRenumbersTheRest)
{
    PhysicsWorld world;
    CollisionManager& manager = world.manager();
    auto& crate = world.add({.layer = "Objects"});
    auto& ghost = world.add({.layer = "Ghost"});
    auto& trigger = world.add({.layer = "Trigger"});

    // DefaultLayer cannot be deleted, since colliders of removed layers fall back to it. The 0
    // means refused, and the count of 5 further down accounts for Objects alone.
    EXPECT_EQ(manager.deleteLayer("DefaultLayer"), 0);
    EXPECT_FALSE(manager.removeLayer("Nowhere"));
    EXPECT_TRUE(manager.removeLayer("Objects"));

    EXPECT_EQ(manager.layerCount, 5);
    EXPECT_EQ(manager.findLayer("Ghost")->id, 3);
    EXPECT_EQ(manager.findLayer("Trigger")->id, 4);
    EXPECT_EQ(manager.findLayer("Objects"), nullptr);
    // Every row must lose the removed column too, or the later columns would no longer match the
    // new ids.
    EXPECT_EQ(manager.layers[4]->collidesWith.size(), 5u);
    EXPECT_FALSE(manager.layersPair(3, 3)); // Ghost–Ghost stays off
    EXPECT_EQ(colliderOf(crate).layerName, "DefaultLayer");
    EXPECT_EQ(colliderOf(crate).layerId, 0);
    // Colliders hold their own copy of the id, so Ghost going from 4 to 3 has to reach them as
    // well.
    EXPECT_EQ(colliderOf(ghost).layerId, 3);
    EXPECT_EQ(colliderOf(trigger).layerId, 4);
    EXPECT_EQ(manager.findBucket("Objects"), nullptr);
    ASSERT_NE(manager.findBucket("DefaultLayer"), nullptr);
    // No collider was on DefaultLayer before, so this bucket was made by the move and the crate is
    // its first entry.
    EXPECT_EQ(manager.findBucket("DefaultLayer")->colliders.front(), &colliderOf(crate));
    EXPECT_TRUE(colliderOf(crate).registered);
}

// Rays ask for the tile map's layer on every cast; what they are told follows the layers as they change.
TEST(CollisionLayersTest, TheWorldLayerFollowsTheLayersAsTheyChange)
{
    CollisionManager manager;
    EXPECT_EQ(manager.worldLayer(), nullptr);
    ASSERT_TRUE(manager.addLayer("Ghost", true));
    ASSERT_TRUE(manager.addLayer("World", true));
    ASSERT_NE(manager.worldLayer(), nullptr);
    // DefaultLayer is 0 and Ghost 1, so World gets 2; removing Ghost below moves it to 1.
    EXPECT_EQ(manager.worldLayer()->id, 2);
    ASSERT_TRUE(manager.removeLayer("Ghost"));
    ASSERT_NE(manager.worldLayer(), nullptr);
    EXPECT_EQ(manager.worldLayer()->id, 1);
    ASSERT_TRUE(manager.removeLayer("World"));
    // The answer must turn null with the removal, as a remembered pointer would refer to a layer
    // that is gone.
    EXPECT_EQ(manager.worldLayer(), nullptr);
    ASSERT_TRUE(manager.addLayer("World", false));
    ASSERT_NE(manager.worldLayer(), nullptr);
    // The first World layer was solid, so false shows that the newly added one is found.
    EXPECT_FALSE(manager.worldLayer()->solid);
}

TEST(CollisionLayersTest, CollidersSitInOneBucketPerLayerInTheOrderTheBucketsWereMade)
{
    PhysicsWorld world;
    CollisionManager& manager = world.manager();
    auto& first = world.add({.layer = "Player"});
    auto& second = world.add({.layer = "World", .dynamic = false});
    auto& third = world.add({.layer = "Player"});
    // Buckets are made on first use: four of the six layers have none. Player comes before World,
    // although its id is higher, because its collider was added first.
    ASSERT_EQ(manager.buckets.size(), 2u);
    EXPECT_EQ(manager.buckets.front().layerName, "Player");
    EXPECT_EQ(manager.buckets.front().colliders,
              (DEVizedu2::MemberList<DEVizedu2::ColliderComponent>{&colliderOf(first), &colliderOf(third)}));

    world.remove(second);
    EXPECT_EQ(manager.buckets.size(), 2u); // an emptied bucket stays
    EXPECT_TRUE(manager.findBucket("World")->colliders.empty());

    // A collider whose layer name has no bucket says so and stays registered.
    DEVizedu2::ColliderComponent& stray = colliderOf(first);
    // Only the name changes; the collider itself still sits in the Player bucket.
    stray.layerName = "Nowhere";
    testing::internal::CaptureStdout();
    manager.removeCollider(&stray);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Tried to remove collider from layer that does not have a corresponding collider container!");
    EXPECT_TRUE(stray.registered);
    // Makes the name match the bucket that still holds the collider, so a later removal by name
    // finds it.
    stray.layerName = "Player";
}

} // namespace
