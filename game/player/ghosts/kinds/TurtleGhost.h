#pragma once
// The turtle ghost: a mount for the water that carries the player while it swims.

#include "game/player/ghosts/BaseGhost.h"

namespace ZarkinVask {

class TurtleGhost : public BaseGhost {
public:
    static constexpr const char* ArchetypeFile = "Resources/Ghosts/TurtleGhost.qfo";

    // Kind Turtle, with its dormant animation.
    TurtleGhost();
};

} // namespace ZarkinVask
