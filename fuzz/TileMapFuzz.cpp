// A tile map: dimensions, the tile set it names and every layer's cells, each read back.

#include "engine/tiles/TileMap.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/HeadlessCore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = fuzzing::writeScratch("map.json", {data, size});
    testsupport::HeadlessCore game;
    game.start();
    const DEVizedu2::TileMap map(file);
    for (unsigned layer = 0; layer < map.layers.size(); ++layer) {
        for (unsigned y = 0; y <= map.height; ++y) {
            for (unsigned x = 0; x <= map.width; ++x) {
                (void)map.collisionIdAt(layer, static_cast<int>(x), static_cast<int>(y));
            }
        }
    }
    return 0;
}
