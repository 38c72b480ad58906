// A level file: objects, overrides, tile map, constants and music read by the level state, which is then
// entered and played for a few frames with the keys the input's control bytes hold.

#include <algorithm>

#include "fuzz/FuzzSupport.h"
#include "tests/support/LevelSession.h"

namespace {

constexpr std::size_t MaxFrames = 120;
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
    const std::string file = fuzzing::writeScratch("level.qfl", input.file);

    testsupport::LevelSession session;
    session.enterLevel(file);
    session.frames(SettleFrames);
    const std::size_t frames = std::min(input.control.size(), MaxFrames);
    for (std::size_t i = 0; i < frames; ++i) {
        const std::uint8_t control = input.control[i];
        if (fuzzing::pressOf(control)) {
            session.game.pressKey(fuzzing::keyOf(control));
        } else {
            session.game.releaseKey(fuzzing::keyOf(control));
        }
        session.frames(1);
    }
    return 0;
}
