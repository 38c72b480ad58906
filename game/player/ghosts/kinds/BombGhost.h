#pragma once
// The bomb ghost: thrown with a burning fuse, it explodes where it first touches the terrain, breaking the
// destructible tiles there and around, then drops and can be recalled and thrown again.

#include <memory>

#include "game/player/ghosts/BaseGhost.h"

namespace ZarkinVask {

class BombGhost : public BaseGhost {
public:
    static constexpr const char* ArchetypeFile = "Resources/Ghosts/BombGhost.qfo";
    static constexpr const char* IdleAnimationFile = "Resources/Ghosts/BombGhost_Idle.anim";
    static constexpr const char* ExplodedAnimationFile = "Resources/Ghosts/BombGhost_Exploded.anim";
    static constexpr float DefaultTileDestroyDelay = 0.2f;
    // The pause between placing the bomb at the player and throwing it.
    static constexpr float ThrowDelay = 0.016f;
    // The explosion's pitch is drawn between these factors.
    static constexpr float ExplodeLowestPitch = 0.8f;
    static constexpr float ExplodePitchRange = 0.25f;
    // The explosion turns the bomb by up to this many radians either way.
    static constexpr float ExplodeMaxTurn = 2.0f;

    // Kind Bomb, with its dormant animation and sounds; reads "Bomb_TileDestroyDelay" from the game settings.
    BombGhost();

    // Lights the fuse and scripts the throw, the explosion and the fall on lane 0 of the ghost's action list.
    void beginUse() override;
    // Runs the script once more (so it goes at twice the clock's speed) and recalls a bomb still in flight
    // when the player plays the instrument.
    void updateUse(float dt) override;
    // Puts out the fuse: its emitters stop emitting and its sound stops.
    void endUse() override;

    void spawnFuseSmoke();
    void spawnFuseSparks();

    // Seconds between one ring of breaking tiles and the next; shared by every bomb ghost.
    inline static float tileDestroyDelay = DefaultTileDestroyDelay;

    std::shared_ptr<DEVizedu2::Sound> explodeSound;
    std::shared_ptr<DEVizedu2::Sound> fuseSound;
    std::shared_ptr<DEVizedu2::Sound> throwSound;
};

} // namespace ZarkinVask
