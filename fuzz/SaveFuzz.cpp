// A save file: loaded at start as the game does, written back, and read back whole into a second save state,
// which must hold exactly what the first one wrote.

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "game/flow/SaveState.h"
#include "tests/support/HeadlessCore.h"

namespace {

using ZarkinVask::SaveState;

void requireSame(const SaveState& written, const SaveState& readBack)
{
    if (written.levelsComplete != readBack.levelsComplete || written.ghostsPerLevel != readBack.ghostsPerLevel ||
        written.tutorialComplete != readBack.tutorialComplete || written.gameCompleted != readBack.gameCompleted) {
        std::fprintf(stderr, "zv-fuzz: the save file read back differs from what was written\n");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A documents folder of its own per input, so nothing one input left behind reaches the next.
    const std::string documents = fuzzing::scratchFolder() + "/documents";
    std::error_code ignored;
    std::filesystem::remove_all(documents, ignored);
    std::filesystem::create_directories(documents + "/Larkmoor/ZarkinVask", ignored);
    fuzzing::writeScratch("documents/Larkmoor/ZarkinVask/savestate.qfsave", {data, size});

    testsupport::HeadlessCoreOptions options;
    options.platform.documentsFolder = documents;
    testsupport::HeadlessCore game(options);
    game.start();
    {
        SaveState loaded;
        const std::string copy = documents + "/written.qfsave";
        if (loaded.save(copy)) {
            SaveState::instance = nullptr;
            SaveState readBack;
            readBack.load(copy);
            requireSame(loaded, readBack);
            SaveState::instance = &loaded;
        }
    }
    return 0;
}
