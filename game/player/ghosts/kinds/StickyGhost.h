#pragma once
// The sticky ghost: thrown at a wall, it sticks there and holds the player who touches it. It is recalled by
// the instrument, by its script running out, or when the terrain behind it is gone.

#include <array>
#include <memory>

#include "game/player/ghosts/BaseGhost.h"

namespace ZarkinVask {

class StickyGhost : public BaseGhost {
public:
    static constexpr const char* ArchetypeFile = "Resources/Ghosts/StickyGhost.qfo";
    static constexpr const char* ThrowAnimationFile = "Resources/Ghosts/StickyGhost_Throw.anim";
    static constexpr const char* StickAnimationFile = "Resources/Ghosts/StickyGhost_StickVertical.anim";
    // The pause between placing the ghost at the player and throwing it.
    static constexpr float ThrowDelay = 0.016f;

    // Kind Sticky, with its dormant animation and sounds.
    StickyGhost();

    // The throw, the sticking and the hold, scripted on lane 0 of the ghost's action list.
    void beginUse() override;
    // Recalls the ghost when its script has run out, when the player plays the instrument, or when the
    // terrain behind a planted ghost is gone.
    void updateUse(float dt) override;
    void endUse() override;

    void markPlanted();

    bool planted = false; // stuck to a wall and holding; the player's Stuck state lets go once it is clear
    std::shared_ptr<DEVizedu2::Sound> splatSound;
    std::array<std::shared_ptr<DEVizedu2::Sound>, 2> throwSounds;
};

} // namespace ZarkinVask
