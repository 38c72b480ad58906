/*
 * Makes a uniquely named folder on construction and deletes it with its contents on destruction;
 * paths and writes are resolved against it in between.
 */
#include "tests/support/TempFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace testsupport {

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zv-test-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the six X's in place, so the buffer must be
    // writable and holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    root = pattern;
}

TempFolder::~TempFolder()
{
    // With an error code remove_all reports failure without throwing a filesystem error, which
    // must not leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::string TempFolder::file(const std::string& name) const
{
    return (root / name).string();
}

std::string TempFolder::write(const std::string& name, const std::string& bytes) const
{
    const std::string path = file(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace testsupport
