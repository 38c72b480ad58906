#pragma once
// The rocket ghost: ridden, it drives the player along until its time runs out, the player jumps off, or a
// solid wall is right ahead; then it drops and waits to be recalled.

#include <memory>

#include "game/player/ghosts/BaseGhost.h"

namespace ZarkinVask {

class RocketGhost : public BaseGhost {
public:
    static constexpr const char* ArchetypeFile = "Resources/Ghosts/RocketGhost.qfo";
    static constexpr const char* FireSoundFile = "Resources/Sounds/FX/Ghosts/Rocket_Fire.sound";
    // Where the ridden rocket is relative to the player: x to the side the rocket faces, y below.
    static constexpr DEVizedu2::Vec2 rideOffset{30.0f, -40.0f};
    static constexpr DEVizedu2::Vec2 rideScale{165.9f, 78.75f};
    static constexpr DEVizedu2::Vec2 deadScale{80.0f, 80.0f};
    // The player is lifted this much as it mounts.
    static constexpr float MountLift = 12.0f;

    // Kind Rocket, with its animations and sound; reads the rocket's settings from the game settings.
    RocketGhost();

    // Starts the ride: the player is put into its rocket state with the rocket under it, firing.
    void beginUse() override;
    // Holds the rocket under the player, lets the player jump off when allowed, watches for a wall ahead and
    // ends the ride once its time is up.
    void updateUse(float dt) override;
    // The spent rocket: its depth back, dead looks turned on its side, the player let go, its smoke stopped.
    void endUse() override;

    // The player jumps off (when jumpDismount) or falls off.
    void dismount();
    // Three short rays ahead of the player: a solid tile just past a close hit ends the ride, a slope or
    // water there gives the player its gravity back.
    void checkWallAhead();
    void spawnSmoke();
    void spawnSparks();

    // Shared by every rocket ghost; 0 or false for a key missing from the settings.
    inline static float activeTime = 0.0f;         // "RocketGhost_ActiveTime": the ride's length in seconds
    inline static float movementScaleX = 0.0f;     // "RocketGhost_MovementScaleX": of the walking speed limit
    inline static bool applyConstantForce = false; // "RocketGhost_ApplyConstantForce": push on every update
    inline static bool placingAnimation = false;   // "RocketGhost_PlacingAnimation": read and kept only
    inline static bool dismountAllowed = false;    // "RocketGhost_CanDismount": the jump keys end the ride
    inline static bool jumpDismount = false;       // "RocketGhost_JumpDismount": jump off rather than fall off

    std::shared_ptr<DEVizedu2::Animation> firingAnimation;
    std::shared_ptr<DEVizedu2::Animation> deadAnimation;
    std::shared_ptr<DEVizedu2::Sound> screamSound;
    float rideTimer = 0.0f;   // seconds of ride left
    float savedZOrder = 0.0f; // the depth before the ride
};

} // namespace ZarkinVask
