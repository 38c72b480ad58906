// A sprite sheet description: its frames and picture, with each frame looked up by name.

#include "engine/graphics/SpriteSheet.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/HeadlessCore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = fuzzing::writeScratch("sheet.json", {data, size});
    testsupport::HeadlessCore game;
    game.start();
    const DEVizedu2::SpriteSheet sheet(file);
    for (const DEVizedu2::SpriteSheetFrame& frame : sheet.frames) {
        (void)sheet.findFrame(frame.filename);
    }
    return 0;
}
