// An animation file: its frames, delays and the sprite sheet it names, loaded with a graphics system up.

#include "engine/graphics/Animation.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/HeadlessCore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = fuzzing::writeScratch("clip.anim", {data, size});
    testsupport::HeadlessCore game;
    game.start();
    DEVizedu2::Animation animation(file);
    animation.load();
    return 0;
}
