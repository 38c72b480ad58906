#pragma once
// How a ghost moves between its uses: the instrument's recall pull towards the player, and the rays that
// tell a falling or lying ghost about the water ceiling above it and the ground below it.

namespace ZarkinVask {

class BaseGhost;

// A returning ghost keeps this share of its velocity per update.
inline constexpr float ReturningDamping = 0.99f;

enum class RecallPull {
    Always,       // the pull of the recall itself
    OnlyWhenSlow, // a later strike of the instrument: no pull once the ghost is fast
};

// The ghost is drawn towards the player: first brought within 1000 units across and 500 up or down when it
// is farther than 1000, then given a push of 1000 towards the player, times its inverse mass. Nothing without
// a player.
void pullTowardsPlayer(BaseGhost* ghost, RecallPull pull);
// In the water: a ghost with terrain less than 64 units above its collider centre stops rising or sinking.
void stopUnderWaterCeiling(BaseGhost* ghost);
// Any of three rays straight down from the collider centre and its two sides hits "World" within 64 units.
// False with no tile map or no collider.
[[nodiscard]] bool hasGroundBelow(const BaseGhost* ghost);

} // namespace ZarkinVask
