// A level file: objects, overrides, tile map, constants and music read by the level state, which is then
// entered and played for a few frames with the keys the input's control bytes hold.

#include "fuzz/FuzzSupport.h"
#include "tests/support/LevelSession.h"

namespace {

constexpr int SettleFrames = 3;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzzing::SplitInput input = fuzzing::splitAtNul({data, size});
    const std::string file = fuzzing::writeScratch("level.qfl", input.file);

    testsupport::LevelSession session;
    session.enterLevel(file);
    session.frames(SettleFrames);
    fuzzing::playFrames(session, input.control, fuzzing::gameKeyOf);
    return 0;
}
