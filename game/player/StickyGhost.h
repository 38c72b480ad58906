#pragma once
// The sticky ghost: thrown at a wall, it sticks there and holds the player who touches it.

#include "game/player/BaseGhost.h"

namespace ZarkinVask {

class StickyGhost : public BaseGhost {
public:
    static constexpr const char* ArchetypeFile = "Resources/Ghosts/StickyGhost.qfo";

    // Kind Sticky, with its dormant animation.
    StickyGhost();

    bool planted = false; // stuck to a wall and holding
};

} // namespace ZarkinVask
