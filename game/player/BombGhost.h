#pragma once
// The bomb ghost: thrown, it blows up the destructible tiles around the spot it hits.

#include "game/player/BaseGhost.h"

namespace ZarkinVask {

class BombGhost : public BaseGhost {
public:
    static constexpr const char* ArchetypeFile = "Resources/Ghosts/BombGhost.qfo";

    // Kind Bomb, with its dormant animation.
    BombGhost();
};

} // namespace ZarkinVask
