#pragma once
// What the particle presets and strategies read of the world outside the graphics: an owner's body and
// sprite, and the current level's tile map. Every query has an answer without an owner or a map.

#include "engine/math/Vec2.h"

namespace DEVizedu2 {

class GameObject;
class KinematicsComponent;

namespace ParticleWorld {

// The object's body; null without object or body.
[[nodiscard]] KinematicsComponent* kinematicsOf(GameObject* object);
// The body's velocity; zero without a body.
[[nodiscard]] Vec2 velocityOf(const KinematicsComponent* body);
// The velocity of the object of that id; zero when there is no such object or it has no body.
[[nodiscard]] Vec2 ownerVelocity(unsigned ownerId);
// Whether the sprite of the body's owner is mirrored; false without body, owner or sprite.
[[nodiscard]] bool ownerFlippedX(const KinematicsComponent* body);

// The current map's tile width; 0 without a map.
[[nodiscard]] float currentTileWidth();
// The water layer under the point is water or water surface.
[[nodiscard]] bool inWater(const Vec2& point);
// A resting place for a falling petal: deep water, water surface from 13 units below the top of its
// tile, solid blocks, or a slope that a circle of radius 1 at the point touches. False without a map.
[[nodiscard]] bool restsOnGround(const Vec2& point);

} // namespace ParticleWorld
} // namespace DEVizedu2
