// A sound description: its audio file, channel group, volume, pan and rate, played on the mixer until it
// ends or a few seconds have gone.

#include <vector>

#include "engine/sound/Sound.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/HeadlessSound.h"

namespace {

constexpr std::size_t MixBlockFrames = 1024;
constexpr int Blocks = 16;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = fuzzing::writeScratch("effect.sound", {data, size});
    testsupport::HeadlessSound run;
    {
        DEVizedu2::Sound sound(file);
        sound.play();
        std::vector<float> out(MixBlockFrames * 2);
        for (int block = 0; block < Blocks && sound.isPlaying(); ++block) {
            run.audio().render(out.data(), MixBlockFrames);
        }
        run.advance(2.0);
        sound.stop();
    }
    return 0;
}
