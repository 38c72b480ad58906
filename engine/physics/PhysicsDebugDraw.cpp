// The physics system's debug drawing into the graphics system's line buffer: bodies, collider outlines,
// contacts and rays, at the debug-line depth in front of everything.

#include "engine/core/Core.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/ColliderComponent.h"
#include "engine/physics/DebugCircleLines.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Ray.h"
#include "engine/physics/Shapes.h"

namespace DEVizedu2 {

namespace {

// A contact's A and B lines are this many times its penetration long.
constexpr float ContactLineScale = 10.0f;
// A ray's hit mark, and the length of a ray that hit nothing.
constexpr float RayHitRadius = 16.0f;
// With four edges the hit mark is four-sided rather than round.
constexpr int RayHitEdges = 4;
constexpr float RayMissLength = 64.0f;

// Looked up again at each use instead of being stored. The result is null without a graphics
// system or a buffer, so the drawing methods test it before adding lines.
DebugLineBuffer* lineBuffer()
{
    GraphicsSystem* graphics = Core::system<GraphicsSystem>();
    return graphics ? graphics->debugLines : nullptr;
}

void addLine(DebugLineBuffer& buffer, const Vec2& from, const Vec2& to, Argb color)
{
    buffer.addLine({from.x, from.y, DebugLineDepth, color}, {to.x, to.y, DebugLineDepth, color});
}

// The lines are built in a local list and appended to the buffer, so the circle must be added
// again for each drawing.
void addCircle(DebugLineBuffer& buffer, const Vec2& centre, float radius, int edges, Argb color)
{
    DebugLineList lines;
    buildCircleLines(color, lines, centre, radius, edges);
    appendLines(buffer, lines);
}

// Contacts store object ids rather than pointers, so the object is looked up at drawing time and
// may be null.
const GameObject* findObject(int id)
{
    return ObjectFactory::instance ? ObjectFactory::instance->getObject(static_cast<unsigned>(id)) : nullptr;
}

// Accepts null, so the result of findObject can be passed straight in.
const TransformComponent* transformOf(const GameObject* object)
{
    return object ? object->getComponent<TransformComponent>() : nullptr;
}

} // namespace

// Goes through bodies, colliders and contacts, each behind its own switch. The master switch is
// tested by update, not here, and rays are missing because castRay draws them at the time of the
// cast.
void PhysicsSystem::drawDebug()
{
    // Leaves early to spare the loops; the methods below repeat the test because they are public
    // and can be called on their own.
    if (!lineBuffer()) {
        return;
    }
    if (debugDraw.drawKinematics) {
        for (const KinematicsComponent* body : bodies) {
            drawKinematics(*body);
        }
    }
    if (debugDraw.drawColliders) {
        for (const LayerBucket& bucket : collisionManager.buckets) {
            for (const ColliderComponent* collider : bucket.colliders) {
                drawCollider(*collider);
            }
        }
    }
    if (debugDraw.drawCollisionResults) {
        for (const auto& contact : collisionManager.contacts) {
            // Ended contacts are still in the list so that their end events can be posted, but
            // there is no overlap left to show.
            if (contact->logicOnly != 1 && contact->state != ContactState::Ended) {
                drawContact(*contact);
            }
        }
    }
}

void PhysicsSystem::drawKinematics(const KinematicsComponent& body)
{
    DebugLineBuffer* buffer = lineBuffer();
    const TransformComponent* transform = transformOf(body.owner);
    if (!buffer || !transform) {
        return;
    }
    const Vec2 p = transform->position;
    if (debugDraw.drawPosition) {
        addCircle(*buffer, p, debugDraw.pointRadius, debugDraw.circleNumEdges, debugDraw.colorPosition);
    }
    if (debugDraw.drawVelocity) {
        // The line is as long as one second of travel at this velocity: (100, 0) at position (20,
        // 30) ends at (120, 30).
        addLine(*buffer, p, p + body.velocity, debugDraw.colorVelocity);
    }
    if (debugDraw.drawAcceleration) {
        addLine(*buffer, p, p + body.force, debugDraw.colorAcceleration);
    }
}

void PhysicsSystem::drawCollider(const ColliderComponent& collider)
{
    DebugLineBuffer* buffer = lineBuffer();
    // This check has to come before the shape and transform are dereferenced below.
    if (!buffer || !collider.testable()) {
        return;
    }
    const TransformComponent& transform = *collider.transform();
    // A collider with a body gets the dynamic colour, one without it the static colour.
    const Argb color = collider.body() ? debugDraw.colorDynamicColliders : debugDraw.colorStaticColliders;
    const Vec2 c = collider.shape->centre(transform);
    if (collider.shape->kind == Physics::ShapeKind::Circle) {
        const float radius = static_cast<const Physics::Circle&>(*collider.shape).radius(transform);
        addCircle(*buffer, c, radius, debugDraw.circleNumEdges, color);
        return;
    }
    // Every kind other than Circle is treated as a box from here on, so a new shape kind needs its
    // own branch above.
    const Vec2 h = static_cast<const Physics::Box&>(*collider.shape).halfExtents(transform);
    // The corners run round the outline, so each shares an edge with the next. Centre (0, 0) and
    // half extents (2, 1) give (2, 1), (-2, 1), (-2, -1) and (2, -1).
    const Vec2 corners[4] = {{c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}, {c.x - h.x, c.y - h.y},
                             {c.x + h.x, c.y - h.y}};
    appendLines(*buffer, buildBoxLines(color, corners));
}

void PhysicsSystem::drawContact(const Contact& contact)
{
    DebugLineBuffer* buffer = lineBuffer();
    if (!buffer) {
        return;
    }
    for (std::size_t i = 0; i < contact.points.size(); ++i) {
        // points and pointUsed share their index; a slot not marked as used holds no point of this
        // contact.
        if (!contact.pointUsed[i]) {
            continue;
        }
        const ContactPoint& point = contact.points[i];
        const Vec2 at{point.x, point.y};
        addCircle(*buffer, at, debugDraw.pointRadius, debugDraw.circleNumEdges, debugDraw.colorCollisionResultContacts);
        addLine(*buffer, at, at + contact.normal * point.depth, debugDraw.colorCollisionResultContacts);
    }
    const Vec2 push = contact.normal * (contact.penetration * ContactLineScale);
    // The collider is tested before the id is used, so a side without a collider is not looked up.
    const TransformComponent* a = contact.colliderA ? transformOf(findObject(contact.objectIdA)) : nullptr;
    // Without A's transform B's line is left out as well; the contact points are already drawn by
    // then.
    if (!a) {
        return;
    }
    addLine(*buffer, a->position, a->position - push, debugDraw.colorCollisionResultA);
    const TransformComponent* b = contact.colliderB ? transformOf(findObject(contact.objectIdB)) : nullptr;
    if (b) {
        addLine(*buffer, b->position, b->position + push, debugDraw.colorCollisionResultB);
    }
}

void PhysicsSystem::drawRay(const Ray& ray, const RayResult& result)
{
    DebugLineBuffer* buffer = lineBuffer();
    // castRay calls this outside drawDebug, so the master switch has to be tested here along with
    // the ray switch.
    if (!buffer || !debugDraw.debugDrawEnabled || !debugDraw.drawRays) {
        return;
    }
    if (result.hit) {
        addLine(*buffer, ray.origin, result.point, debugDraw.colorRays);
        addCircle(*buffer, result.point, RayHitRadius, RayHitEdges, debugDraw.colorRays);
        return;
    }
    // A ray that hit nothing is drawn short, in the ray colour's value halved as a signed number.
    const auto halved = static_cast<Argb>(static_cast<std::int32_t>(debugDraw.colorRays) / 2);
    addLine(*buffer, ray.origin, ray.origin + ray.direction * RayMissLength, halved);
}

} // namespace DEVizedu2
