/*
 * Measures whether two collider shapes overlap and turns an overlap into one contact with a
 * direction and a depth. collideShapes orders the pair and picks a test by shape kind; each test
 * finishes its geometry first and calls hitContact only once a hit is certain. The contact pointer
 * travels by reference, so a contact made here reaches the caller in the same variable that
 * carried the old one. boxCircleAxes keeps the box and circle geometry apart from contacts, so a
 * plain query can use it too.
 */
#include "engine/physics/Narrowphase.h"

#include <cmath>

#include "engine/objects/TransformComponent.h"
#include "engine/physics/ColliderComponent.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Shapes.h"

namespace DEVizedu2 {

namespace {

// The contact of a hit: the one passed in, refreshed, or a new one.
Contact& hitContact(Contact*& contact)
{
    if (contact) {
        contact->state = ContactState::Continued;
        // Points from the previous pass would otherwise mix with those of the new hit.
        contact->clearPoints();
    } else {
        // The new contact is written back through the reference, and nothing here deletes it, so
        // the caller takes it over.
        contact = new Contact;
        contact->state = ContactState::Started;
    }
    // Reset on both paths, so a carried-over contact does not keep the mark from an earlier pass;
    // drawDebug skips contacts that have it set to 1.
    contact->logicOnly = 0;
    return *contact;
}

} // namespace

float chooseOverlap(float o1, float o2)
{
    // Picks the smaller distance that is not negative: (5, 3) and (3, 5) both give 3, while (-1,
    // 4) gives 4 and (5, -1) gives 5. Two negative distances give o2.
    return ((o1 > o2 && o2 >= 0.0f) || o1 < 0.0f) ? o2 : o1;
}

// On each axis the gap is the centre distance minus the reach of both shapes. A box with half
// extents (10, 10) at the origin and a circle of radius 5 at (12, 0) give 12 - 15 = -3 on x, so
// the depth is 3. After a false result axis and depth may already hold values from an earlier
// axis, so they mean something only after true.
bool boxCircleAxes(const Vec2& boxCentre, const Vec2& halfExtents, const Vec2& circleCentre, float radius,
                   Vec2& axis, float& depth)
{
    const Vec2 d = circleCentre - boxCentre;
    // The centre axis catches circles near a corner. With half extents (10, 10) and radius 5 at
    // (14, 14), x and y both overlap by 1, but along d the gap is about 19.8 - 19.1 = 0.7, so the
    // two are apart.
    const Vec2 axes[3] = {{1.0f, 0.0f}, {0.0f, 1.0f}, d.normalized()};
    for (int i = 0; i < 3; ++i) {
        const Vec2& u = axes[i];
        const float overlap = std::fabs(d.dot(u)) -
                              (std::fabs(halfExtents.x * u.x) + std::fabs(halfExtents.y * u.y) + radius);
        if (overlap > 0.0f) {
            return false;
        }
        // The first axis sets the starting depth, because the caller's value may be anything;
        // callers here pass 0, which no depth could undercut.
        if (i == 0 || -overlap < depth) {
            depth = -overlap;
            axis = u;
        }
    }
    return true;
}

bool collideBoxBox(Contact*& contact, const Physics::Box& boxA, const TransformComponent& transformA,
                   const Physics::Box& boxB, const TransformComponent& transformB)
{
    const Vec2 cA = boxA.centre(transformA);
    const Vec2 a = boxA.halfExtents(transformA);
    const Vec2 cB = boxB.centre(transformB);
    const Vec2 b = boxB.halfExtents(transformB);
    // Touching edges count as a hit.
    if (cB.x + b.x < cA.x - a.x || cA.x + a.x < cB.x - b.x || cB.y + b.y < cA.y - a.y ||
        cA.y + a.y < cB.y - b.y) {
        return false;
    }
    // Past the early return neither distance is negative, so this is the smaller one. Centres 0
    // and 15 with half widths of 10 give 35 and 5, hence an overlap of 5.
    const float overlapX = chooseOverlap((cB.x + b.x) - (cA.x - a.x), (cA.x + a.x) - (cB.x - b.x));
    const float overlapY = chooseOverlap((cB.y + b.y) - (cA.y - a.y), (cA.y + a.y) - (cB.y - b.y));
    Vec2 normal;
    float penetration = 0.0f;
    // Equal overlaps give the vertical normal.
    if ((overlapX < overlapY && overlapX >= 0.0f) || overlapY < 0.0f) {
        normal = {1.0f, 0.0f};
        penetration = overlapX;
    } else {
        normal = {0.0f, 1.0f};
        penetration = overlapY;
    }
    // The axis was chosen in its positive direction, so it is flipped when B lies on the negative
    // side. Level centres give 0 and keep the positive direction.
    if (normal.dot(cB - cA) < 0.0f) {
        normal = -normal;
    }
    Contact& hit = hitContact(contact);
    hit.normal = normal;
    hit.penetration = penetration;
    return true;
}

bool collideBoxCircle(Contact*& contact, const Physics::Box& box, const TransformComponent& boxTransform,
                      const Physics::Circle& circle, const TransformComponent& circleTransform)
{
    const Vec2 boxCentre = box.centre(boxTransform);
    const Vec2 circleCentre = circle.centre(circleTransform);
    Vec2 normal;
    float depth = 0.0f;
    if (!boxCircleAxes(boxCentre, box.halfExtents(boxTransform), circleCentre, circle.radius(circleTransform),
                       normal, depth)) {
        return false;
    }
    // The centre axis already points at the circle, so only the two box axes can need turning.
    if (normal.dot(circleCentre - boxCentre) < 0.0f) {
        normal = -normal; // from the box to the circle
    }
    Contact& hit = hitContact(contact);
    hit.normal = normal;
    hit.penetration = depth;
    return true;
}

bool collideCircleCircle(Contact*& contact, const Physics::Circle& circleA, const TransformComponent& transformA,
                         const Physics::Circle& circleB, const TransformComponent& transformB)
{
    const Vec2 cA = circleA.centre(transformA);
    const Vec2 cB = circleB.centre(transformB);
    const float rA = circleA.radius(transformA);
    const float sum = rA + circleB.radius(transformB);
    const Vec2 d = cB - cA;
    // Circles that only touch do not hit.
    if (!(d.dot(d) < sum * sum)) {
        return false;
    }
    const Vec2 normal = d.normalized();
    Contact& hit = hitContact(contact);
    hit.normal = normal;
    hit.penetration = sum - d.length();
    // The point is on A's rim in the direction of B. Radii of 10 with centres 15 apart along x
    // give a penetration of 5 and a point 10 from A's centre. The box tests add no point.
    hit.addPoint(cA + normal * rA, hit.penetration);
    return true;
}

bool collideShapes(ColliderComponent& a, ColliderComponent& b, Contact*& contact)
{
    ColliderComponent* first = &a;
    ColliderComponent* second = &b;
    // A contact carried over keeps its sides, which its chain links depend on, even when the buckets have been
    // reordered since (a removed layer moves its colliders to the end).
    const bool keepSides = contact && contact->colliderA == &b;
    // The branches below rely on Box ordering before Circle, so that a mixed pair arrives box
    // first. For two shapes of the same kind only the carried contact knows which one was A.
    if (b.shape->kind < a.shape->kind || keepSides) {
        first = &b;
        second = &a;
    }
    const TransformComponent& transformA = *first->transform();
    const TransformComponent& transformB = *second->transform();
    bool hit = false;
    if (first->shape->kind == Physics::ShapeKind::Box && second->shape->kind == Physics::ShapeKind::Box) {
        hit = collideBoxBox(contact, static_cast<const Physics::Box&>(*first->shape), transformA,
                            static_cast<const Physics::Box&>(*second->shape), transformB);
    } else if (first->shape->kind == Physics::ShapeKind::Box) {
        hit = collideBoxCircle(contact, static_cast<const Physics::Box&>(*first->shape), transformA,
                               static_cast<const Physics::Circle&>(*second->shape), transformB);
    } else {
        hit = collideCircleCircle(contact, static_cast<const Physics::Circle&>(*first->shape), transformA,
                                  static_cast<const Physics::Circle&>(*second->shape), transformB);
    }
    // After a miss the contact may still be null, so the sides are written only on a hit.
    if (hit) {
        contact->objectIdA = first->objectId();
        contact->objectIdB = second->objectId();
        contact->colliderA = first;
        contact->colliderB = second;
    }
    return hit;
}

bool isWithinFollowRadiusOfBox(const Vec2& point, const Vec2& boxCentre, float extentX, float extentY,
                               float followRadius)
{
    Vec2 normal;
    float depth = 0.0f;
    // The extents count as half sizes, and reaching the edge exactly is enough: half width 10 and
    // radius 5 accept a point 15 away on x. Normal and depth are discarded.
    return boxCircleAxes(boxCentre, {extentX, extentY}, point, followRadius, normal, depth);
}

} // namespace DEVizedu2
