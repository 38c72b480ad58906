// A world map file: its nodes, paths and level names, entered as the world-map state and walked with the
// arrow keys the input's control bytes hold.

#include "fuzz/FuzzSupport.h"
#include "game/flow/worldmap/WorldMap.h"
#include "tests/support/LevelSession.h"

namespace {

constexpr int SettleFrames = 3;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzzing::SplitInput input = fuzzing::splitAtNul({data, size});
    const std::string file = fuzzing::writeScratch("worldmap.qfw", input.file);

    testsupport::LevelSession session;
    session.enter(new ZarkinVask::WorldMap(file));
    session.frames(SettleFrames);
    // Only walking: Enter would start a level, which the level harness covers.
    fuzzing::playFrames(session, input.control, fuzzing::arrowKeyOf);
    return 0;
}
