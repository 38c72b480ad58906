#pragma once
// The player's components as its states use them, and the few operations every state repeats: gravity on or
// off, and setting an animation with its looping flag.

#include <memory>

#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/ColliderComponent.h"
#include "engine/physics/KinematicsComponent.h"
#include "game/player/hero/Zarkin.h"

namespace DEVizedu2::Physics {
class Box;
}

namespace ZarkinVask {

// Each is null when the player lacks that component.
[[nodiscard]] inline DEVizedu2::TransformComponent* transformOf(const Zarkin* player)
{
    return player->getComponent<DEVizedu2::TransformComponent>();
}
[[nodiscard]] inline DEVizedu2::KinematicsComponent* bodyOf(const Zarkin* player)
{
    return player->getComponent<DEVizedu2::KinematicsComponent>();
}
[[nodiscard]] inline DEVizedu2::GraphicsComponent* graphicsOf(const Zarkin* player)
{
    return player->getComponent<DEVizedu2::GraphicsComponent>();
}
[[nodiscard]] inline DEVizedu2::AnimationComponent* animationOf(const Zarkin* player)
{
    return player->getComponent<DEVizedu2::AnimationComponent>();
}
[[nodiscard]] inline DEVizedu2::ColliderComponent* colliderOf(const Zarkin* player)
{
    return player->getComponent<DEVizedu2::ColliderComponent>();
}

// The sprite faces +x while mirrored.
[[nodiscard]] bool isFacingRight(const Zarkin* player);
void setGravity(Zarkin* player, bool on);
void setRotation(Zarkin* player, float radians);
// The player's box collider; null when its collider is another shape or missing.
[[nodiscard]] DEVizedu2::Physics::Box* boxOf(const Zarkin* player);
// The box's scale and position offsets; nothing happens when the collider is not a box.
void setBoxOffsets(Zarkin* player, const DEVizedu2::Vec2& scaleOffset, const DEVizedu2::Vec2& positionOffset);
// Starts the animation from its first frame, then sets the looping flag.
void setAnimation(Zarkin* player, const std::shared_ptr<DEVizedu2::Animation>& animation, bool looping);
// Starts the animation unless it is already the current one; the looping flag is set either way.
void keepOrSetAnimation(Zarkin* player, const std::shared_ptr<DEVizedu2::Animation>& animation, bool looping);
// Starts the animation and leaves the looping flag as it is.
void startAnimation(Zarkin* player, const std::shared_ptr<DEVizedu2::Animation>& animation);
// Starts the animation at the frame the current one shows, as far into it as the new animation's delays of
// the frames before that one, so a cycle swapped for its twin keeps its phase.
void swapAnimationKeepingPhase(Zarkin* player, const std::shared_ptr<DEVizedu2::Animation>& animation);

} // namespace ZarkinVask
