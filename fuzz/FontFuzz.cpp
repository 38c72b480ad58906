// A bitmap font description: its picture and every letter's rectangle, each glyph looked up.

#include "engine/graphics/Font.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/HeadlessCore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = fuzzing::writeScratch("font.json", {data, size});
    testsupport::HeadlessCore game;
    game.start();
    DEVizedu2::Font font(file);
    font.load();
    for (int letter = 0; letter < 256; ++letter) {
        (void)font.findGlyph(static_cast<char>(letter));
    }
    return 0;
}
