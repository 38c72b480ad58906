#pragma once
// Breakable terrain: tiles of layer 0 whose collision id is DestructibleSolid or one of the four breakable
// slopes. A broken tile is not emptied but replaced by its tile set's replacement id, and throws debris and
// dust. An explosion breaks the tile under it and starts a chain with DestroySurroundingTiles: each tile a
// pass breaks plays the tile-explosion sound and, one delay later, runs a pass around itself, so a connected
// mass of breakable tiles crumbles outward ring by ring until no breakable tile is left next to a fallen one.
//
// Starting a chain from an explosion at cell (x, y) of the current map:
//     destroyTile(map, x, y);                              // at once: replacement and particles, no sound
//     auto* list = new ActionList;
//     list->addAction(new Wait(0.1f, true), 0);
//     list->addAction(new DestroySurroundingTiles(x, y, delay, true), 0);
//     actionSystem.addList(list, true);

#include "engine/actions/Action.h"

namespace DEVizedu2 {

class TileMap;

// Whether tiles of that collision id can be broken (8 to 12).
[[nodiscard]] bool isDestructibleTileCollisionId(int tileCollisionId);

// Breaks the tile of layer 0 at the cell when it is breakable: the cell takes the tile set's replacement id
// (its node re-skinned, or deleted for 0) and spawnTileDestructionParticles runs. Returns the broken tile's
// collision id; 0 when nothing broke (no layer, a cell outside the grid, an empty or unbreakable tile).
int destroyTile(TileMap& map, int cellX, int cellY);

// The debris and the two dust clouds of a tile broken at that cell of the current map, handed to the
// particle manager; the collision id shapes the debris of slopes. Nothing without a map or a manager.
void spawnTileDestructionParticles(int cellX, int cellY, int tileCollisionId);

// One ring of a chain: breaks the breakable neighbours of a cell of the current map, each of which schedules
// the next ring around itself (four side neighbours) one delay later on a temporary list of the action system.
class DestroySurroundingTiles : public InstantAction {
public:
    static constexpr const char* TileExplodeSound = "Resources/Sounds/FX/Other/FX_TileExplode.sound";

    DestroySurroundingTiles(int cellX, int cellY, float delay, bool includeDiagonals);

    // The pass: nothing without a map, on a map without layers or around a cell outside the grid. The
    // neighbours are visited +x, -x, +y, -y, then the diagonals (+x+y, +x-y, -x-y, -x+y); the first neighbour
    // outside the grid ends the pass, so those after it are not visited.
    void execute() override;

    int cellX;             // column of the centre cell in layer 0
    int cellY;             // row of the centre cell (rows count downward)
    float delay;           // seconds between one ring and the next
    bool includeDiagonals; // visit 8 neighbours instead of 4
};

} // namespace DEVizedu2
