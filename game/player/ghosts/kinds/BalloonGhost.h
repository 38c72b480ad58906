#pragma once
// The balloon ghost: it inflates and lifts the player, who steers in the air under it, until its float time
// runs out or the player jumps off; then it rises away on its own.

#include <array>
#include <memory>

#include "game/player/ghosts/BaseGhost.h"

namespace ZarkinVask {

class BalloonGhost : public BaseGhost {
public:
    static constexpr const char* ArchetypeFile = "Resources/Ghosts/BalloonGhost.qfo";
    static constexpr const char* InflateSoundFile = "Resources/Sounds/FX/Ghosts/Ballon_Inflate.sound";
    // Where the held balloon is relative to the player: x to the side the balloon faces, y above.
    static constexpr DEVizedu2::Vec2 holdOffset{35.0f, 35.0f};

    // Kind Balloon, with its animations and sounds; reads the balloon's settings from the game settings.
    BalloonGhost();

    // Starts the float: the player is put into its balloon state and the balloon inflates.
    void beginUse() override;
    // Holds the balloon above the player, lets the player jump off when allowed, and ends the float once its
    // time is up.
    void updateUse(float dt) override;
    // Lets go of the player (falling, unless it already left the balloon state) and shows the float look.
    void endUse() override;

    // Shared by every balloon ghost; 0 or false for a key missing from the settings.
    inline static float floatTime = 0.0f;      // "BalloonGhost_FloatTime": the float's length in seconds
    inline static float initialForceY = 0.0f;  // "BalloonGhost_InitialForceY": the lift at the start
    inline static float movementScaleX = 0.0f; // "BalloonGhost_MovementScaleX": of the walking speed limit
    inline static float forceGrowthY = 0.0f;   // "BalloonGhost_ForceGrowthY": lift added per second
    inline static float maxForceY = 0.0f;      // "BalloonGhost_MaxForceY": the vertical speed limit
    inline static bool dismountAllowed = false; // "BalloonGhost_CanDismount": the jump keys end the float
    inline static bool jumpDismount = false;    // "BalloonGhost_JumpDismount": jump off rather than fall off

    std::shared_ptr<DEVizedu2::Animation> floatAnimation;
    std::shared_ptr<DEVizedu2::Animation> inflateAnimation;
    std::array<std::shared_ptr<DEVizedu2::Sound>, 2> throwSounds;
    float floatTimer = 0.0f; // seconds of float left
};

} // namespace ZarkinVask
