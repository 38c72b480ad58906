// An archetype file: its type and every component section, read into the prototype object.

#include "engine/objects/Archetype.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/HeadlessCore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = fuzzing::writeScratch("object.qfo", {data, size});
    testsupport::HeadlessCore game;
    game.start();
    const DEVizedu2::Archetype archetype(file);
    return 0;
}
