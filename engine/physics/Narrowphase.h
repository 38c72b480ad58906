#pragma once
// The shape tests of the pair detection. Each test, on a hit, refreshes the contact passed in (Continued, its
// points cleared) or creates one (Started), then sets its normal (from A to B) and penetration, and returns
// true; a miss leaves a passed-in contact untouched, creates nothing and returns false.

#include "engine/math/Vec2.h"

namespace DEVizedu2 {

class ColliderComponent;
class TransformComponent;
struct Contact;

namespace Physics {
class Box;
class Circle;
}

// Orders the pair (the lower shape kind is A; equal kinds keep a as A), runs the test of the two kinds and, on
// a hit, sets the contact's owners and colliders.
bool collideShapes(ColliderComponent& a, ColliderComponent& b, Contact*& contact);

bool collideBoxBox(Contact*& contact, const Physics::Box& boxA, const TransformComponent& transformA,
                   const Physics::Box& boxB, const TransformComponent& transformB);
bool collideBoxCircle(Contact*& contact, const Physics::Box& box, const TransformComponent& boxTransform,
                      const Physics::Circle& circle, const TransformComponent& circleTransform);
bool collideCircleCircle(Contact*& contact, const Physics::Circle& circleA, const TransformComponent& transformA,
                         const Physics::Circle& circleB, const TransformComponent& transformB);

// The separating-axis test of a circle against an axis-aligned box, over the axes (1, 0), (0, 1) and d
// normalised (d itself when it is nearly zero), d being the difference of the two centres. False when an axis
// separates them; otherwise the smallest depth (the first axis always, a later one only when strictly smaller)
// and its axis, not yet oriented. Shared by the box–circle contact, the solid-tile circle test and the
// follow-zone test.
bool boxCircleAxes(const Vec2& boxCentre, const Vec2& halfExtents, const Vec2& circleCentre, float radius,
                   Vec2& axis, float& depth);

// The box-against-box overlap rule on one axis: of o1 and o2 (the two edge-to-edge distances), o2 when
// (o1 > o2 and o2 >= 0) or o1 < 0, else o1.
[[nodiscard]] float chooseOverlap(float o1, float o2);

// The flocking component's follow-zone test: a circle of that radius around the point touches the box.
[[nodiscard]] bool isWithinFollowRadiusOfBox(const Vec2& point, const Vec2& boxCentre, float extentX, float extentY,
                                             float followRadius);

} // namespace DEVizedu2
