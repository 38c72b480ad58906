/*
 * Calls the shape-against-shape tests directly, without a world. The contact pointer is passed by
 * reference: if it is null, a hit creates a contact that the caller then owns, and an existing
 * contact is refreshed in place. The normal points from the first shape to the second, and the
 * penetration is the overlap along the chosen axis. Touching without overlap counts as a hit
 * between boxes but not between circles.
 */
#include "engine/physics/Narrowphase.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/objects/TransformComponent.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Shapes.h"

namespace {

using DEVizedu2::Contact;
using DEVizedu2::ContactState;
using DEVizedu2::TransformComponent;
using DEVizedu2::Vec2;
namespace Physics = DEVizedu2::Physics;

TransformComponent at(Vec2 position, Vec2 scale)
{
    TransformComponent transform;
    transform.position = position;
    transform.scale = scale;
    return transform;
}

// One pair of boxes with the expected result; normal and penetration are not looked at when hit is
// false.
struct BoxBoxCase {
    const char* label;
    Vec2 a, sizeA, b, sizeB;
    bool hit;
    Vec2 normal;
    float penetration;
};

class BoxBoxTest : public ::testing::TestWithParam<BoxBoxCase> {};

TEST_P(BoxBoxTest, NormalFromAToBAlongTheSmallerOverlap)
{
    const BoxBoxCase& c = GetParam();
    // One box serves both sides, as the position and size come from the transforms. With its
    // default offsets a scale of 10 gives a half extent of 5.
    Physics::Box box;
    Contact* contact = nullptr;
    const bool hit = DEVizedu2::collideBoxBox(contact, box, at(c.a, c.sizeA), box, at(c.b, c.sizeB));
    // Takes ownership before the ASSERTs, which leave the function at once and would otherwise
    // leak the contact.
    std::unique_ptr<Contact> owned(contact);
    ASSERT_EQ(hit, c.hit);
    // A miss must leave the pointer null, not create a contact.
    ASSERT_EQ(contact != nullptr, c.hit);
    if (!hit) {
        return;
    }
    EXPECT_EQ(contact->state, ContactState::Started);
    EXPECT_EQ(contact->logicOnly, 0);
    EXPECT_FLOAT_EQ(contact->normal.x, c.normal.x);
    EXPECT_FLOAT_EQ(contact->normal.y, c.normal.y);
    EXPECT_FLOAT_EQ(contact->penetration, c.penetration);
    EXPECT_EQ(contact->pointUsed[0], 0); // box contacts carry no points
}

// The axis with the smaller overlap wins. fromTheRight overlaps by 10 - 9 = 1 in x and 10 - 2 = 8
// in y, so the normal lies on x, and it is -1 because b is left of a. In equalOverlapsAreVertical
// both overlaps are 2 and y is taken. sharingAnEdge hits with a penetration of 0.
INSTANTIATE_TEST_SUITE_P(
    Pairs, BoxBoxTest,
    ::testing::Values(BoxBoxCase{"apart", {0, 0}, {10, 10}, {11, 0}, {10, 10}, false, {}, 0},
                      BoxBoxCase{"sharingAnEdge", {0, 0}, {10, 10}, {10, 3}, {10, 10}, true, {1, 0}, 0},
                      BoxBoxCase{"fromTheRight", {0, 0}, {10, 10}, {-9, 2}, {10, 10}, true, {-1, 0}, 1},
                      BoxBoxCase{"restingOnTop", {0, 0}, {10, 10}, {2, 9}, {10, 10}, true, {0, 1}, 1},
                      BoxBoxCase{"below", {0, 0}, {10, 10}, {-1, -9.5f}, {10, 10}, true, {0, -1}, 0.5f},
                      BoxBoxCase{"equalOverlapsAreVertical", {0, 0}, {10, 10}, {8, 8}, {10, 10}, true, {0, 1}, 2},
                      BoxBoxCase{"sameWidthStacked", {0, 0}, {10, 10}, {0, 9}, {10, 10}, true, {0, 1}, 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(NarrowphaseTest, ARefreshedContactContinuesWithItsPointsCleared)
{
    Physics::Circle circle;
    auto contact = std::make_unique<Contact>();
    // Stale state, flag and both points are filled in so that the refresh has something to
    // replace.
    contact->state = ContactState::Ended;
    contact->logicOnly = 1;
    contact->addPoint({9, 9}, 1);
    contact->addPoint({8, 8}, 1);
    Contact* passed = contact.get();
    ASSERT_TRUE(DEVizedu2::collideCircleCircle(passed, circle, at({0, 0}, {10, 10}), circle, at({8, 0}, {10, 10})));
    EXPECT_EQ(passed, contact.get());
    EXPECT_EQ(contact->state, ContactState::Continued);
    EXPECT_EQ(contact->logicOnly, 0);
    // One point, from A's edge toward B, with the penetration as its depth.
    EXPECT_EQ(contact->pointUsed[0], 1);
    EXPECT_EQ(contact->pointUsed[1], 0);
    // Both radii are 5 and the centres 8 apart: the depth is 5 + 5 - 8 = 2, and the point lies on
    // A's edge at 0 + 5 = 5.
    EXPECT_FLOAT_EQ(contact->points[0].x, 5.0f);
    EXPECT_FLOAT_EQ(contact->points[0].depth, 2.0f);
    EXPECT_FLOAT_EQ(contact->normal.x, 1.0f);
    EXPECT_FLOAT_EQ(contact->penetration, 2.0f);

    // A miss leaves it as it was.
    contact->state = ContactState::Ended;
    // At 10 apart the distance equals the sum of the radii, which is already a miss.
    EXPECT_FALSE(DEVizedu2::collideCircleCircle(passed, circle, at({0, 0}, {10, 10}), circle, at({10, 0}, {10, 10})));
    EXPECT_EQ(contact->state, ContactState::Ended);
    EXPECT_EQ(contact->pointUsed[0], 1);
}

TEST(NarrowphaseTest, CirclesThatOnlyTouchDoNotHit)
{
    Physics::Circle circle;
    Contact* contact = nullptr;
    EXPECT_FALSE(DEVizedu2::collideCircleCircle(contact, circle, at({0, 0}, {10, 10}), circle, at({0, 10}, {10, 10})));
    EXPECT_EQ(contact, nullptr);
}

// The box is the same in every row, 20 by 20 at the origin, so a row describes just the circle and
// the result.
struct BoxCircleCase {
    const char* label;
    Vec2 circle;
    float diameter;
    bool hit;
    Vec2 normal;
    float penetration;
};

class BoxCircleTest : public ::testing::TestWithParam<BoxCircleCase> {};

TEST_P(BoxCircleTest, TheNormalPointsFromTheBoxToTheCircle)
{
    const BoxCircleCase& c = GetParam();
    Physics::Box box;
    Physics::Circle circle;
    Contact* contact = nullptr;
    const bool hit =
        DEVizedu2::collideBoxCircle(contact, box, at({0, 0}, {20, 20}), circle, at(c.circle, {c.diameter, c.diameter}));
    std::unique_ptr<Contact> owned(contact);
    ASSERT_EQ(hit, c.hit);
    if (!hit) {
        return;
    }
    // The corner case goes through a square root, so these compare with a tolerance.
    EXPECT_NEAR(contact->normal.x, c.normal.x, 1e-5f);
    EXPECT_NEAR(contact->normal.y, c.normal.y, 1e-5f);
    EXPECT_NEAR(contact->penetration, c.penetration, 1e-4f);
}

// Above: 10 + 5 - 14 = 1. For nearTheCorner x and y overlap by 10 + 5 - 12 = 3, but along the
// diagonal the box reaches 14.142 and the circle's centre lies at 16.971, so 14.142 + 5 - 16.971 =
// 2.172 is smaller and wins. In pastTheCorner the centre is at 19.799, beyond 19.142, although x
// and y still overlap by 1.
INSTANTIATE_TEST_SUITE_P(
    Pairs, BoxCircleTest,
    ::testing::Values(BoxCircleCase{"above", {0, 14}, 10, true, {0, 1}, 1},
                      BoxCircleCase{"left", {-13, 2}, 10, true, {-1, 0}, 2},
                      BoxCircleCase{"farAway", {0, 16}, 10, false, {}, 0},
                      // Beyond the corner the diagonal axis separates them.
                      BoxCircleCase{"pastTheCorner", {14, 14}, 10, false, {}, 0},
                      BoxCircleCase{"nearTheCorner", {12, 12}, 10, true, {0.7071068f, 0.7071068f}, 2.1715729f},
                      // Centred on the box: the third axis is the zero vector, with depth r.
                      BoxCircleCase{"centred", {0, 0}, 10, true, {0, 0}, 5}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(NarrowphaseTest, TheFollowZoneIsACircleOfTheFollowRadiusAroundThePoint)
{
    EXPECT_TRUE(DEVizedu2::isWithinFollowRadiusOfBox({0, 0}, {0, 0}, 10, 10, 5));
    // The limit itself is inside: 10 + 5 = 15. The two tens are therefore half extents, as full
    // sizes would reach only 5 + 5 = 10.
    EXPECT_TRUE(DEVizedu2::isWithinFollowRadiusOfBox({15, 0}, {0, 0}, 10, 10, 5));
    EXPECT_FALSE(DEVizedu2::isWithinFollowRadiusOfBox({15.5f, 0}, {0, 0}, 10, 10, 5));
}

} // namespace
