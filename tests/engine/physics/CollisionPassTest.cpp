// Contacts across steps: the event sequence of a pair, layers that only report or never meet, and what a
// removed collider leaves behind.

#include <gtest/gtest.h>

#include <limits>

#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/ColliderComponent.h"
#include "engine/physics/CollisionManager.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Ray.h"
#include "tests/support/PhysicsWorld.h"

namespace {

using DEVizedu2::ContactState;
using DEVizedu2::GameObject;
using DEVizedu2::Vec2;
using testsupport::BodyPlan;
using testsupport::PhysicsWorld;
using testsupport::PostedCollision;
using testsupport::Shape;
using testsupport::bodyOf;
using testsupport::transformOf;

// A body that stays where it is put unless pushed: no gravity, no friction.
BodyPlan still(Vec2 position, std::string layer = "Objects", Shape shape = Shape::Box)
{
    // The value that switches friction off is 1.0f, not 0. Designated initializers must keep the
    // order in which BodyPlan declares its members.
    return {.position = position, .shape = shape, .layer = std::move(layer),
            .body = {.friction = 1.0f, .hasGravity = false}};
}

// Keeps the posting order and drops ids and geometry, so a whole step's events compare against a
// plain list.
std::vector<std::string> names(const std::vector<PostedCollision>& posted)
{
    std::vector<std::string> out;
    for (const PostedCollision& p : posted) {
        out.push_back(p.name);
    }
    return out;
}

TEST(CollisionPassTest, APairStartsOnceContinuesEveryStepWhileTouchingAndEndsOnce)
{
    PhysicsWorld world;
    GameObject& a = world.add(still({0, 0}));
    // The boxes are 64 wide by default, so centres 60 apart overlap by 32 + 32 - 60 = 4, the
    // penetration expected below. The normal is +x because it points from a to b.
    GameObject& b = world.add(still({60, 0}));
    world.step();
    const std::vector<PostedCollision> first = world.takeCollisions();
    ASSERT_EQ(names(first), std::vector<std::string>{"CollisionStart"});
    EXPECT_EQ(first[0].objectIdA, static_cast<int>(a.id));
    EXPECT_EQ(first[0].objectIdB, static_cast<int>(b.id));
    EXPECT_FLOAT_EQ(first[0].normal.x, 1.0f);
    EXPECT_FLOAT_EQ(first[0].penetration, 4.0f);
    for (int i = 0; i < 3; ++i) {
        world.step();
        // takeCollisions empties the list, so each comparison sees the events of one step. The
        // pair must still count as touching in all three steps while it is being resolved.
        EXPECT_EQ(names(world.takeCollisions()), std::vector<std::string>{"CollisionContinued"});
    }
    // Placed by hand, far beyond the 64 at which the boxes would touch.
    transformOf(b).position.x = 200.0f;
    world.step();
    EXPECT_EQ(names(world.takeCollisions()), std::vector<std::string>{"CollisionEnd"});
    world.step();
    // The end is posted in one step, and the next one has nothing left to say about the pair.
    EXPECT_TRUE(world.takeCollisions().empty());
    EXPECT_TRUE(world.manager().contacts.empty());
    // Each collider heads its own list of contacts, so a finished contact has to be unlinked from
    // both as well as dropped from the manager.
    EXPECT_EQ(testsupport::colliderOf(a).contacts, nullptr);
    EXPECT_EQ(testsupport::colliderOf(b).contacts, nullptr);
}

TEST(CollisionPassTest, GhostAndTriggerContactsAreReportedButNeverResolved)
{
    for (const char* layer : {"Ghost", "Trigger"}) {
        PhysicsWorld world;
        GameObject& player = world.add(still({0, 0}, "Player"));
        // At 40 apart the boxes overlap by 64 - 40 = 24, so a resolved contact would visibly push
        // them.
        GameObject& other = world.add(still({40, 0}, layer));
        // More than one step is needed, because the contact is Started in the first and Continued
        // after it.
        for (int i = 0; i < 3; ++i) {
            world.step();
        }
        EXPECT_FLOAT_EQ(transformOf(player).position.x, 0.0f) << layer;
        EXPECT_FLOAT_EQ(transformOf(other).position.x, 40.0f) << layer;
        ASSERT_EQ(world.manager().contacts.size(), 1u) << layer;
        // logicOnly marks a contact that posts events but is left out of the response.
        EXPECT_EQ(world.manager().contacts.front()->logicOnly, 1);
        EXPECT_EQ(world.manager().contacts.front()->state, ContactState::Continued);
    }
}

TEST(CollisionPassTest, LayerPairsThatAreSwitchedOffNeverMeet)
{
    struct Case {
        const char* a;
        const char* b;
    };
    for (const Case c : {Case{"Ghost", "Ghost"}, Case{"Trigger", "Trigger"}, Case{"Trigger", "World"}}) {
        PhysicsWorld world;
        world.add(still({0, 0}, c.a));
        world.add(still({10, 0}, c.b));
        // The third body adds a pair within layer a, 20 apart and so overlapping. With Trigger and
        // World this covers Trigger against itself in the same step.
        world.add(still({20, 0}, c.a));
        world.step();
        EXPECT_TRUE(world.manager().contacts.empty()) << c.a << "/" << c.b;
    }
    PhysicsWorld world;
    // Player and Objects meet by default, so here the switch alone keeps the two overlapping boxes
    // from making a contact.
    world.manager().setLayersCollide("Player", "Objects", false);
    world.add(still({0, 0}, "Player"));
    world.add(still({10, 0}, "Objects"));
    world.step();
    EXPECT_TRUE(world.manager().contacts.empty());
}

TEST(CollisionPassTest, TwoStaticCollidersAndCollidersWithoutAShapeAreNeverTested)
{
    PhysicsWorld world;
    world.add({.position = {0, 0}, .dynamic = false});
    world.add({.position = {10, 0}, .dynamic = false});
    // This one is dynamic, so the rule about two static colliders does not excuse it: the missing
    // shape alone must keep it out of the pass.
    GameObject& shapeless = world.add({.position = {5, 0}, .shape = Shape::None});
    world.add({.position = {5, 0}, .shape = Shape::None, .dynamic = false});
    world.step();
    EXPECT_TRUE(world.manager().contacts.empty());
    EXPECT_EQ(testsupport::colliderOf(shapeless).contacts, nullptr);

    DEVizedu2::Ray ray;
    ray.addLayer("Objects", world.manager());
    // x = 5 lies inside both boxes, which span -32 to 32 and -22 to 42. Their top is at y = 32, so
    // the ray travels 100 - 32 = 68.
    ray.origin = {5, 100};
    ray.direction = {0, -1};
    DEVizedu2::RayResult result;
    // Starting from infinity, a finite distance afterwards can only come from a hit.
    result.distance = std::numeric_limits<float>::infinity();
    world.physics().castRay(ray, result);
    EXPECT_NEAR(result.distance, 68.0f, 1e-4f); // the boxes, not the shapeless colliders at their centre
}

TEST(CollisionPassTest, ARemovedColliderEndsItsContactsWithoutAnEvent)
{
    PhysicsWorld world;
    GameObject& survivor = world.add(still({0, 0}));
    GameObject& doomed = world.add(still({60, 0}));
    // The survivor stands in the middle and touches both others, which are 120 apart and do not
    // touch each other; hence two contacts.
    world.add(still({-60, 0}));
    world.step();
    ASSERT_EQ(world.takeCollisions().size(), 2u);
    world.remove(doomed);
    world.step();
    // Only the pair with the left body is heard of. Game code that waits for a CollisionEnd will
    // not get one for a collider that was removed.
    EXPECT_EQ(names(world.takeCollisions()), std::vector<std::string>{"CollisionContinued"});
    ASSERT_EQ(world.manager().contacts.size(), 1u);
    const DEVizedu2::Contact* left = world.manager().contacts.front().get();
    // The survivor's list must now start at the remaining contact, with no link left to the one
    // that went with the removed collider.
    EXPECT_EQ(testsupport::colliderOf(survivor).contacts, left);
    EXPECT_EQ(left->nextA == nullptr && left->nextB == nullptr, true);
}

TEST(CollisionPassTest, EventsFollowTheContactListOlderPairsFirst)
{
    PhysicsWorld world;
    GameObject& a = world.add(still({0, 0}));
    GameObject& b = world.add(still({60, 0}));
    world.step();
    world.takeCollisions();
    // Touches a but not b, so this step adds exactly one contact, behind the existing one.
    GameObject& c = world.add(still({-60, 0}));
    world.step();
    const auto& contacts = world.manager().contacts;
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts.front()->objectIdB, static_cast<int>(b.id));
    EXPECT_EQ(contacts.back()->objectIdA, static_cast<int>(a.id));
    // The body added first is side A, so a is A in both contacts.
    EXPECT_EQ(contacts.back()->objectIdB, static_cast<int>(c.id));
    EXPECT_EQ(contacts.front()->state, ContactState::Continued);
    EXPECT_EQ(contacts.back()->state, ContactState::Started);
}

TEST(CollisionPassTest, AContactKeepsItsSidesWhenItsCollidersBucketsAreReordered)
{
    PhysicsWorld world;
    world.manager().addLayer("Crates", true);
    // Added first, so the Crates bucket precedes the Player bucket and the crate becomes side A.
    GameObject& crate = world.add(still({0, 0}, "Crates"));
    GameObject& player = world.add(still({60, 0}, "Player"));
    world.step();
    // The crate's layer goes; it moves to a DefaultLayer bucket made after the Player bucket.
    ASSERT_TRUE(world.manager().removeLayer("Crates"));
    world.step();
    world.step();
    // Going by the new bucket order, the player would come first. The pair must still be
    // recognised as the same one: a single contact, with the crate as A and Continued, not a
    // second one with the sides swapped.
    const auto& contacts = world.manager().contacts;
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts.front()->objectIdA, static_cast<int>(crate.id));
    EXPECT_EQ(contacts.front()->state, ContactState::Continued);
    world.remove(player);
    world.step();
    EXPECT_TRUE(world.manager().contacts.empty());
    // Removal has to clear the crate's list too, although the crate changed buckets after the
    // contact was made.
    EXPECT_EQ(testsupport::colliderOf(crate).contacts, nullptr);
}

} // namespace
