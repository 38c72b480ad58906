/*
 * Gives the fuzz targets a scratch folder for their input files and turns input bytes into key
 * presses. The first request for the folder also moves the process to the repository root, which
 * relative resource paths depend on. playFrames takes the byte-to-key function as a parameter, so
 * a target can choose the full key set or just two keys.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/LevelSession.h"

namespace fuzzing {
namespace {

// Virtual-key codes of the keys the game plays with.
constexpr std::array<int, 8> GameKeys = {0x25, 0x27, 0x26, 0x28, 0x20, 0x41, 0x53, 0x44};
constexpr std::array<int, 2> ArrowKeys = {0x25, 0x27};
constexpr std::size_t MaxFrames = 120;

void enterRepositoryRoot()
{
    std::error_code error;
    std::filesystem::current_path(ZV_REPOSITORY_ROOT, error);
    if (error) {
        std::fprintf(stderr, "zv-fuzz: cannot enter %s: %s\n", ZV_REPOSITORY_ROOT, error.message().c_str());
        std::abort();
    }
}

// Made on first use, removed with what is in it when the program ends.
class ScratchFolder {
public:
    ScratchFolder() : path((std::filesystem::temp_directory_path() / "zv-fuzz-XXXXXX").string())
    {
        enterRepositoryRoot();
        // mkdtemp replaces the X characters inside path itself, so path then holds the real folder
        // name.
        if (mkdtemp(path.data()) == nullptr) {
            std::perror("zv-fuzz: no scratch folder");
            std::abort();
        }
    }
    ~ScratchFolder()
    {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path;
};

} // namespace

const std::string& scratchFolder()
{
    static const ScratchFolder folder;
    return folder.path;
}

std::string writeScratch(const std::string& name, Bytes bytes)
{
    const std::string path = scratchFolder() + "/" + name;
    // A file of the same name is overwritten, and the stream closes on return, before the caller
    // opens the path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

SplitInput splitAtNul(Bytes input)
{
    for (std::size_t i = 0; i < input.size(); ++i) {
        // Only the first zero byte splits, and it is dropped: 41 00 42 00 gives 41 and 42 00.
        // Without one, the second part is empty.
        if (input[i] == 0) {
            return {input.first(i), input.subspan(i + 1)};
        }
    }
    return {input, {}};
}

int gameKeyOf(std::uint8_t control)
{
    // The mask yields 0 to 7, matching the eight entries.
    return GameKeys[control & 0x07];
}

int arrowKeyOf(std::uint8_t control)
{
    return ArrowKeys[control & 0x01];
}

void playFrames(testsupport::LevelSession& session, Bytes control, int (*keyOf)(std::uint8_t))
{
    for (const std::uint8_t byte : control.first(std::min(control.size(), MaxFrames))) {
        // Bit 3 chooses press or release, apart from the bits that pick the key. With gameKeyOf,
        // 0x0C presses key 0x20 and a later 0x04 releases it; in between it stays held, one frame
        // per byte.
        if ((byte & 0x08) != 0) {
            session.game.pressKey(keyOf(byte));
        } else {
            session.game.releaseKey(keyOf(byte));
        }
        session.frames(1);
    }
}

} // namespace fuzzing
