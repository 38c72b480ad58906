#pragma once
// The rocket ghost: ridden, it drives the player along until its time runs out or a wall stops it.

#include "game/player/BaseGhost.h"

namespace ZarkinVask {

class RocketGhost : public BaseGhost {
public:
    static constexpr const char* ArchetypeFile = "Resources/Ghosts/RocketGhost.qfo";

    // Kind Rocket, with its dormant animation.
    RocketGhost();

    // Shared by every rocket ghost; the player's ride reads them.
    inline static float movementScaleX = 0.0f;     // "RocketGhost_MovementScaleX": of the walking speed limit
    inline static bool applyConstantForce = false; // "RocketGhost_ApplyConstantForce": push on every update
};

} // namespace ZarkinVask
