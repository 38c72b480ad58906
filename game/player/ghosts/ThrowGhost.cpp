/*
 * Launches a ghost sideways and fixes it to the first terrain it hits. start sets the velocity and
 * begins listening; onCollisionStart filters the contacts, and the first one with a world id goes
 * to stickToWall and finishes the action. stickToWall needs the sprite flip chosen at launch to
 * work out the final rotation, and uses snapWallNormal to replace an imprecise contact normal by
 * the face of the tile beside the ghost.
 */
#include "game/player/ghosts/ThrowGhost.h"

#include <cmath>
#include <numbers>

#include "engine/graphics/GraphicsComponent.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/ColliderComponent.h"
#include "engine/physics/CollisionEvent.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/TileCollision.h"
#include "game/player/ghosts/BaseGhost.h"
#include "game/player/hero/PlayerParts.h"
#include "game/player/hero/Zarkin.h"

namespace ZarkinVask {

using DEVizedu2::Vec2;

namespace {

// Terrain can be reported under either of these two ids, so both count as a wall.
bool isWorldId(int id)
{
    return id == static_cast<int>(DEVizedu2::ReservedObjectId) || id == static_cast<int>(DEVizedu2::TileMapObjectId);
}

// Half the collider's width, measured as the snapping looks beside it.
float horizontalExtent(const DEVizedu2::TransformComponent& transform, const DEVizedu2::Physics::IShape& shape)
{
    // A box's scaleOffset is used as a half extent, a circle's as a factor of the full width: at
    // scale 64, a box with 0.5 and a circle with 1 both give 32. The absolute value covers
    // mirrored, negative scales.
    if (const auto* box = dynamic_cast<const DEVizedu2::Physics::Box*>(&shape)) {
        return std::fabs(box->scaleOffset.x * transform.scale.x);
    }
    if (const auto* circle = dynamic_cast<const DEVizedu2::Physics::Circle*>(&shape)) {
        return std::fabs(transform.scale.x * 0.5f * circle->scaleOffset);
    }
    // Any other shape counts as having no width, so the tile is looked up at its centre.
    return 0.0f;
}

Vec2 shapeOffset(const DEVizedu2::Physics::IShape& shape)
{
    if (const auto* box = dynamic_cast<const DEVizedu2::Physics::Box*>(&shape)) {
        return box->positionOffset;
    }
    if (const auto* circle = dynamic_cast<const DEVizedu2::Physics::Circle*>(&shape)) {
        return circle->positionOffset;
    }
    return {};
}

} // namespace

ThrowGhost::ThrowGhost(BaseGhost* ghost) : Action(true, false), ghost(ghost) {}

ThrowGhost::~ThrowGhost()
{
    disconnectAll();
}

void ThrowGhost::start()
{
    started = true;
    // Connected here and not in the constructor, because the action may wait in a queue behind
    // other steps, and a contact during that wait must not finish the throw.
    connectFor(DEVizedu2::CollisionStartEvent, static_cast<int>(ghost->id),
               DEVizedu2::EventHandler(this, &ThrowGhost::onCollisionStart));
    const Zarkin* player = Zarkin::instance;
    float force = player ? player->throwForce : 0.0f;
    if (!player || !isFacingRight(player)) {
        force = -force;
    }
    if (DEVizedu2::KinematicsComponent* body = ghost->body()) {
        // The old velocity is replaced, not added to. A force of 600 with an inverse mass of 0.5
        // gives 300 units per second, negative when the player faces left.
        body->velocity = Vec2{force * body->inverseMass, 0.0f};
        if (DEVizedu2::GraphicsComponent* sprite = ghost->graphics()) {
            sprite->flipX = body->velocity.x >= 0.0f;
        }
    }
}

void ThrowGhost::onCollisionStart(const DEVizedu2::Event* event)
{
    const auto* contact = DEVizedu2::asCollisionEvent(event);
    // One step can report several contacts, for example with two tiles; a second one would sink
    // the ghost into the surface again.
    if (!contact || finished) {
        return;
    }
    const int self = static_cast<int>(ghost->id);
    const bool ghostIsA = contact->objectIdA == self;
    const bool ghostIsB = contact->objectIdB == self;
    if (!ghostIsA && !ghostIsB) {
        return;
    }
    if (!isWorldId(ghostIsA ? contact->objectIdB : contact->objectIdA)) {
        return;
    }
    stickToWall(ghost, *contact);
    finished = true;
}

void ThrowGhost::stickToWall(BaseGhost* ghost, const DEVizedu2::CollisionEvent& event)
{
    if (DEVizedu2::KinematicsComponent* body = ghost->body()) {
        body->velocity = {};
    }
    // The event's normal is turned round when the ghost is object B, so that it points from the
    // ghost into the surface in both cases.
    Vec2 normal = event.objectIdB == static_cast<int>(ghost->id) ? -event.normal : event.normal;
    // Keeps the contact normal as reported; the snapping below changes only the local copy.
    ghost->wallNormal = normal;
    DEVizedu2::TransformComponent* place = ghost->transform();
    if (!place) {
        return;
    }
    snapWallNormal(*place, normal, ghost->collider());
    // First back to just touching, then in by StickDepth. With normal (1, 0), penetration 3 and x
    // at 100, the ghost goes to 97 and ends at 105.
    place->position -= normal * event.penetration;
    place->position += normal * StickDepth;
    if (DEVizedu2::GraphicsComponent* sprite = ghost->graphics()) {
        const float facing = std::atan2(normal.y, normal.x);
        // The unflipped sprite needs half a turn more. A flipped ghost on a right wall gets angle
        // 0; an unflipped one on a left wall gets pi plus pi, a full turn, and so also stays
        // upright.
        place->rotation = sprite->flipX ? facing : facing + std::numbers::pi_v<float>;
    }
}

void ThrowGhost::snapWallNormal(const DEVizedu2::TransformComponent& transform, Vec2& normal,
                                const DEVizedu2::ColliderComponent* collider)
{
    static const float c = std::cos(std::numbers::pi_v<float> / 4.0f);
    static const float s = std::sin(std::numbers::pi_v<float> / 4.0f);
    if (normal.x == 0.0f) {
        return;
    }
    const float sign = normal.x < 0.0f ? -1.0f : 1.0f;
    Vec2 centre = transform.position;
    float extent = 0.0f;
    if (collider && collider->shape) {
        centre += shapeOffset(*collider->shape);
        extent = horizontalExtent(transform, *collider->shape);
    }
    using Id = DEVizedu2::TileCollisionId;
    // Looks at the collider's edge on the side of the wall, at centre height: centre x 100, extent
    // 16 and a normal to the left read the tile at x 84.
    const int id = DEVizedu2::tileCollisionIdAt(DEVizedu2::TerrainLayer, Vec2{centre.x + sign * extent, centre.y});
    switch (static_cast<Id>(id)) {
    case Id::Solid:
    case Id::DestructibleSolid:
        normal = Vec2{sign, 0.0f};
        break;
    // The slope's name tells where its face looks, and the normal points the opposite way, into
    // the tile: NE gives about (-0.71, -0.71). Since c and s are equal, the length stays 1.
    case Id::SlopeNE:
    case Id::DestructibleSlopeNE:
        normal = Vec2{-c, -s};
        break;
    case Id::SlopeNW:
    case Id::DestructibleSlopeNW:
        normal = Vec2{c, -s};
        break;
    case Id::SlopeSE:
    case Id::DestructibleSlopeSE:
        normal = Vec2{-c, s};
        break;
    case Id::SlopeSW:
    case Id::DestructibleSlopeSW:
        normal = Vec2{c, s};
        break;
    default:
        break;
    }
}

} // namespace ZarkinVask
