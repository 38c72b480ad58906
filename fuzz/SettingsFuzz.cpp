// The game settings file, read where the game reads it: the harness runs in a copy of the repository's
// Resources/ made of links, with the settings file replaced by the input, and enters the first level, whose
// hero, ghosts, HUD and score read their settings from it.

#include <filesystem>

#include "engine/serialization/GameSettings.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/LevelSession.h"

namespace {

namespace fs = std::filesystem;

constexpr int Frames = 10;

// Every entry of Resources/ linked into the scratch folder, except the settings file's folder, whose other
// files are linked one by one.
void mirrorResources()
{
    const fs::path source = fs::path(ZV_REPOSITORY_ROOT) / "Resources";
    const fs::path mirror = fs::path(fuzzing::scratchFolder()) / "Resources";
    const fs::path settings = fs::path(DEVizedu2::GameSettingsFile);
    const fs::path settingsFolder = settings.parent_path().filename();
    fs::create_directories(mirror / settingsFolder);
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
        if (entry.path().filename() != settingsFolder) {
            fs::create_directory_symlink(entry.path(), mirror / entry.path().filename());
        }
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(source / settingsFolder)) {
        if (entry.path().filename() != settings.filename()) {
            fs::create_symlink(entry.path(), mirror / settingsFolder / entry.path().filename());
        }
    }
    fs::current_path(fuzzing::scratchFolder());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    mirrorResources();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::writeScratch(DEVizedu2::GameSettingsFile, {data, size});
    {
        DEVizedu2::GameSettings settings;
        (void)settings.holdsKeys();
    }
    testsupport::LevelSession session;
    session.enterLevel("Resources/Levels/level1.qfl");
    session.frames(Frames);
    return 0;
}
