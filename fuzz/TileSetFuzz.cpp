// A tile set: dimensions, picture and the per-tile ids, with every tile's cell, mesh and ids looked up.

#include "engine/tiles/TileSet.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/HeadlessCore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = fuzzing::writeScratch("tileset.json", {data, size});
    testsupport::HeadlessCore game;
    game.start();
    const DEVizedu2::TileSet set(file);
    for (unsigned id = 0; id <= set.tileCount() + 1; ++id) {
        unsigned x = 0;
        unsigned y = 0;
        set.cellOf(static_cast<int>(id), x, y);
        (void)set.meshAt(x, y);
        (void)set.collisionIdOf(static_cast<int>(id));
        (void)set.replacementIdOf(static_cast<int>(id));
    }
    return 0;
}
