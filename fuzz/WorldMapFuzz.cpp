// A world map file: its nodes, paths and level names, entered as the world-map state and walked with the
// arrow keys the input's control bytes hold.

#include <algorithm>

#include "fuzz/FuzzSupport.h"
#include "game/flow/worldmap/WorldMap.h"
#include "tests/support/LevelSession.h"

namespace {

constexpr std::size_t MaxFrames = 120;
constexpr int LeftKey = 0x25;
constexpr int RightKey = 0x27;
constexpr int SettleFrames = 3;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::enterRepositoryRoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzzing::SplitInput input = fuzzing::splitAtNul({data, size});
    const std::string file = fuzzing::writeScratch("worldmap.qfw", input.file);

    testsupport::LevelSession session;
    session.enter(new ZarkinVask::WorldMap(file));
    session.frames(SettleFrames);
    // Only walking: Enter would start a level, which the level harness covers.
    const std::size_t frames = std::min(input.control.size(), MaxFrames);
    for (std::size_t i = 0; i < frames; ++i) {
        const int key = (input.control[i] & 1) ? RightKey : LeftKey;
        if (fuzzing::pressOf(input.control[i])) {
            session.game.pressKey(key);
        } else {
            session.game.releaseKey(key);
        }
        session.frames(1);
    }
    return 0;
}
