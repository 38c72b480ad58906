#pragma once
// The balloon ghost: it inflates and lifts the player, who steers in the air under it.

#include "game/player/BaseGhost.h"

namespace ZarkinVask {

class BalloonGhost : public BaseGhost {
public:
    static constexpr const char* ArchetypeFile = "Resources/Ghosts/BalloonGhost.qfo";

    // Kind Balloon, with its dormant animation.
    BalloonGhost();

    // Shared by every balloon ghost; the player's float reads them.
    inline static float initialForceY = 0.0f;  // "BalloonGhost_InitialForceY": the lift at the start
    inline static float movementScaleX = 0.0f; // "BalloonGhost_MovementScaleX": of the walking speed limit
    inline static float forceGrowthY = 0.0f;   // "BalloonGhost_ForceGrowthY": lift added per second
    inline static float maxForceY = 0.0f;      // "BalloonGhost_MaxForceY": the vertical speed limit
};

} // namespace ZarkinVask
