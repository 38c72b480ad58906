#pragma once
// What the player's states ask of the world: rays against walls and the ground, and the water under the
// player. Distances of rays that hit nothing are +infinity.

#include "engine/math/Vec2.h"

namespace ZarkinVask {

class Zarkin;

// The ground is under a foot when its ray hits at most this far down.
inline constexpr float GroundReach = 7.5f;

// Two rays on "World" in the direction angleDegrees (0 right, 90 up, 180 left, 270 down), from the player's
// position lowered and raised by 40 units (at the archetype's scale of 200); blocked when either hits within
// 30 units.
bool probeWall(const Zarkin* player, float angleDegrees, float& lowDistance, float& highDistance);
bool probeWall(const Zarkin* player, float angleDegrees);
// A ray straight down on "World" and "Objects" from each foot (22 units left and right of the position at
// the archetype's scale, a quarter of the height down), each foot moved by its extra; true when the nearer
// hit is within GroundReach.
bool probeGround(const Zarkin* player, float& leftDistance, float& rightDistance,
                 const DEVizedu2::Vec2& leftExtra = {}, const DEVizedu2::Vec2& rightExtra = {});
[[nodiscard]] bool isOnGround(const Zarkin* player);

// The water layer's tile 20 units under the live player's collider centre is the water surface / water.
[[nodiscard]] bool isAtWaterSurface();
[[nodiscard]] bool isInDeepWater();
[[nodiscard]] bool isInWater();

} // namespace ZarkinVask
