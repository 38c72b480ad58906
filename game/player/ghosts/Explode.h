#pragma once
// A bomb ghost's explosion, where the bomb stands: the destructible tile under it breaks at once and a chain
// breaks the destructible tiles around from a moment later; smoke and sparks are thrown either way.

#include "engine/actions/Action.h"

namespace ZarkinVask {

class BombGhost;

class Explode : public DEVizedu2::InstantAction {
public:
    // How long after the tile under the bomb the first ring of neighbours goes.
    static constexpr float FirstRingDelay = 0.1f;

    explicit Explode(BombGhost* ghost) : InstantAction(false, false), ghost(ghost) {}

    void execute() override;

    // Nothing on a map without layers or when the bomb is outside the map.
    void destroyTiles();
    void spawnSmoke();
    void spawnSparks();

    BombGhost* ghost; // not owned
};

} // namespace ZarkinVask
