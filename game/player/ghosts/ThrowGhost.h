#pragma once
// The throw of a sticky or bomb ghost: launched horizontally from the player the way the player faces, it
// flies until its first contact with the terrain, where it stops, sinks a little into the surface and turns
// to face it. The action blocks its lane until then; contacts with anything else are ignored.

#include "engine/actions/Action.h"
#include "engine/core/EventListener.h"
#include "engine/math/Vec2.h"

namespace DEVizedu2 {
class ColliderComponent;
class CollisionEvent;
class Event;
class TransformComponent;
} // namespace DEVizedu2

namespace ZarkinVask {

class BaseGhost;

class ThrowGhost : public DEVizedu2::Action, public DEVizedu2::EventListener {
public:
    // How much deeper than the touching position a stuck ghost ends.
    static constexpr float StickDepth = 8.0f;

    explicit ThrowGhost(BaseGhost* ghost);
    ~ThrowGhost() override;

    // Never ends by time: only a terrain contact finishes it.
    void update(float) override {}
    // Listens for "CollisionStart" and launches the ghost with the player's throw force.
    void start() override;

    void onCollisionStart(const DEVizedu2::Event* event);

    // Stops the ghost, stores the contact normal (pointing into the wall), snaps it to the face of the tile
    // touched, moves the ghost StickDepth into the surface and turns its sprite to the wall.
    static void stickToWall(BaseGhost* ghost, const DEVizedu2::CollisionEvent& event);
    // Replaces a normal with a horizontal part by the face normal of the terrain tile beside the collider
    // (a wall: straight sideways; a slope: its diagonal). Floors and ceilings, water and empty cells keep it.
    static void snapWallNormal(const DEVizedu2::TransformComponent& transform, DEVizedu2::Vec2& normal,
                               const DEVizedu2::ColliderComponent* collider);

    BaseGhost* ghost; // not owned
};

} // namespace ZarkinVask
