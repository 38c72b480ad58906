/*
 * Turns a flock's positions and velocities into one velocity change for one ghost. applySteering
 * drives it: gatherOthers snapshots the other members into the scratch list, the four steering
 * rules read that snapshot, and the weighted results are summed in priority order until the force
 * budget is spent. A sum that fitted is averaged with the history before it is used. Members steer
 * one after another on live velocities, so a later member already sees what earlier ones changed
 * in the same step.
 */
#include "engine/behavior/FlockingComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/behavior/FlockingSettings.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/ColliderComponent.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/physics/Shapes.h"

namespace DEVizedu2 {

namespace {

// Whether a circle of that radius at point lies apart from the box along the axis. The box is projected
// with its full width and height, so the zone reaches twice as far beyond a box as its size suggests.
bool separatedOnAxis(const Vec2& offset, const Vec2& axis, float width, float height, float radius)
{
    // The box's half of the sum is its projection on the axis, the circle's is its radius. With
    // width 2 and radius 1 the reach along x is 3, so an offset of 3.5 is apart and one of exactly
    // 3 still touches.
    const float reach = std::fabs(width * axis.x) + std::fabs(height * axis.y) + radius;
    return std::fabs(offset.dot(axis)) - reach > 0.0f;
}

// Separating-axis test: one axis that parts the shapes is enough to say they do not touch. The
// axes are world x and y plus the line between the centres, which deals with a circle near a
// corner.
bool circleTouchesBox(const Vec2& point, float radius, const Vec2& centre, float width, float height)
{
    const Vec2 offset = point - centre;
    const Vec2 axes[] = {{1.0f, 0.0f}, {0.0f, 1.0f}, offset.normalized()};
    return std::none_of(std::begin(axes), std::end(axes), [&](const Vec2& axis) {
        return separatedOnAxis(offset, axis, width, height, radius);
    });
}

} // namespace

FlockingComponent::FlockingComponent(const Vec2& target, GameObject* ghost)
    : IComponent(Type), ghost(ghost), target(target)
{
}

bool FlockingComponent::canSteer(const GameObject* object)
{
    return object && object->getComponent<TransformComponent>() && object->getComponent<KinematicsComponent>();
}

void FlockingComponent::applySteering(const std::vector<GameObject*>& group, const FlockingSettings& settings)
{
    if (!canSteer(ghost)) {
        return;
    }
    // The zone only weakens the steering and never stops it. In the zone, a steering of (10, 0)
    // with inverse mass 0.5 adds (0.5, 0) to the velocity.
    const bool inZone = isInFollowZone(settings);
    Vec2 steering = computeSteering(group, settings);
    if (inZone) {
        steering *= InZoneSteeringFactor;
    }
    auto* body = ghost->getComponent<KinematicsComponent>();
    body->velocity += steering * body->inverseMass;
}

bool FlockingComponent::isInFollowZone(const FlockingSettings& settings) const
{
    const auto* transform = ghost ? ghost->getComponent<TransformComponent>() : nullptr;
    const auto* collider = ghost ? ghost->getComponent<ColliderComponent>() : nullptr;
    if (!transform || !collider || !collider->shape) {
        return false;
    }
    switch (collider->shape->kind) {
    case Physics::ShapeKind::Circle: {
        const auto& circle = static_cast<const Physics::Circle&>(*collider->shape);
        const Vec2 offset = circle.centre(*transform) - target;
        const float reach = circle.radius(*transform) + settings.followRadius;
        // Squares are compared to spare a root. Radius 2 with followRadius 1 gives reach 3, so an
        // offset of (2, 2) is inside, as 8 < 9.
        return offset.dot(offset) < reach * reach;
    }
    case Physics::ShapeKind::Box: {
        const auto& box = static_cast<const Physics::Box&>(*collider->shape);
        // A mirrored object has a negative scale; the absolute value keeps the extent positive.
        const float width = std::fabs(box.scaleOffset.x * transform->scale.x);
        const float height = std::fabs(box.scaleOffset.y * transform->scale.y);
        return circleTouchesBox(target, settings.followRadius, box.centre(*transform), width, height);
    }
    }
    return false;
}

Vec2 FlockingComponent::computeSteering(const std::vector<GameObject*>& group, const FlockingSettings& settings)
{
    if (!canSteer(ghost)) {
        return {};
    }
    const Vec2 position = ghost->getComponent<TransformComponent>()->position;
    const Vec2 velocity = ghost->getComponent<KinematicsComponent>()->velocity;
    gatherOthers(group);

    Vec2 total;
    // The order is the priority, since && skips every later rule once the budget is gone. With
    // maxForce 10, a separation of length 4 leaves 6, an arrive of length 9 is cut to 6, and
    // alignment then finds nothing left, so cohesion is not even computed.
    const bool allFitted =
        addWithinForceBudget(total, settings.separationForce * separation(position, neighbours), settings.maxForce) &&
        addWithinForceBudget(total, settings.followForce * arrive(position, velocity, settings), settings.maxForce) &&
        addWithinForceBudget(total, settings.alignmentForce * alignment(velocity, neighbours), settings.maxForce) &&
        addWithinForceBudget(total, settings.cohesionForce * cohesion(position, velocity, neighbours, settings),
                             settings.maxForce);
    // A sum that ran out of budget goes out unsmoothed and leaves the history untouched, so urgent
    // steering is not diluted by older vectors.
    if (allFitted) {
        total = smooth(total);
        remember(total, settings.smoothAmount);
    }
    return total;
}

bool FlockingComponent::addWithinForceBudget(Vec2& total, const Vec2& force, float maxForce)
{
    const float remaining = maxForce - total.length();
    // Written as a negation so that a NaN length also counts as no room.
    if (!(remaining > 0.0f)) {
        return false;
    }
    // A zero force always takes this branch, so only a force with a length gets normalized below.
    if (force.length() < remaining) {
        total += force;
    } else {
        total += force.normalized() * remaining;
    }
    return true;
}

void FlockingComponent::gatherOthers(const std::vector<GameObject*>& group)
{
    // The list is refilled on every call; clearing it keeps its capacity.
    neighbours.clear();
    for (GameObject* member : group) {
        if (member == ghost || !canSteer(member)) {
            continue;
        }
        neighbours.push_back({member->getComponent<TransformComponent>()->position,
                          member->getComponent<KinematicsComponent>()->velocity});
    }
}

Vec2 FlockingComponent::separation(const Vec2& position, const std::vector<Neighbour>& others)
{
    Vec2 push;
    for (const Neighbour& other : others) {
        // Two ghosts on the same spot have no direction to part in.
        if (other.position.approxEquals(position)) {
            continue;
        }
        const Vec2 away = position - other.position;
        // The push is 1 / distance, capped at 1 for anything nearer than one unit: 4 units away
        // gives 0.25, half a unit gives 1. Pushes add up, so a crowd repels more strongly than one
        // neighbour.
        push += away.normalized() / std::max(away.length(), 1.0f);
    }
    return push;
}

Vec2 FlockingComponent::arrive(const Vec2& position, const Vec2& velocity, const FlockingSettings& settings) const
{
    const Vec2 toTarget = target - position;
    const float distance = toTarget.length();
    // On the follow point there is no direction, and the division by distance below would fail.
    if (!(distance > 0.0f)) {
        return {};
    }
    // A deceleration of 0 or less would divide by zero; it counts as the default.
    const int decel = settings.followDecel > 0 ? settings.followDecel : 1;
    const float desiredSpeed = distance / (static_cast<float>(decel) * DecelerationUnit);
    // Desired velocity minus current velocity. At distance 6 with followDecel 3 the desired speed
    // is 6 / 0.3 = 20, and it shrinks with the distance, which slows the ghost as it nears the
    // point.
    return toTarget * (desiredSpeed / distance) - velocity;
}

Vec2 FlockingComponent::alignment(const Vec2& velocity, const std::vector<Neighbour>& others)
{
    if (others.empty()) {
        return {};
    }
    Vec2 heading;
    for (const Neighbour& other : others) {
        heading += other.velocity.normalized();
    }
    // Only directions count, not speeds. Neighbours heading (1, 0) and (0, 1) average to (0.5,
    // 0.5), so a flock that disagrees pulls less than one that agrees.
    return heading / static_cast<float>(others.size()) - velocity.normalized();
}

Vec2 FlockingComponent::cohesion(const Vec2& position, const Vec2& velocity, const std::vector<Neighbour>& others,
                                 const FlockingSettings& settings)
{
    if (others.empty()) {
        return {};
    }
    Vec2 centre;
    for (const Neighbour& other : others) {
        centre += other.position;
    }
    centre /= static_cast<float>(others.size());
    // The centre is that of the others alone. The desired speed is cohesionSpeed at whatever
    // distance, unlike arrive.
    return (centre - position).normalized() * settings.cohesionSpeed - velocity;
}

Vec2 FlockingComponent::smooth(const Vec2& s) const
{
    Vec2 sum = s;
    for (const Vec2& past : history) {
        sum += past;
    }
    // The history holds results that were already smoothed, so old steering fades gradually. With
    // one past vector (4, 0), a new (2, 0) becomes (3, 0), and that is what gets remembered.
    return sum / static_cast<float>(history.size() + 1);
}

void FlockingComponent::remember(const Vec2& s, unsigned smoothAmount)
{
    history.push_front(s);
    // A smoothAmount of 0 empties the history again, which turns smoothing off.
    while (history.size() > smoothAmount) {
        history.pop_back();
    }
}

} // namespace DEVizedu2
