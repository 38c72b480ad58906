#include "platform/shared/PosixShell.h"

#include <cstdlib>

#include "platform/shared/PosixFiles.h"

namespace platform {
namespace {

constexpr const char* DocumentsFolderName = "Documents";

std::optional<std::string> findDocumentsFolder()
{
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        return std::nullopt;
    }
    std::string homeFolder = home;
    while (homeFolder.size() > 1 && homeFolder.back() == '/') {
        homeFolder.pop_back();
    }
    const std::string documents = (homeFolder == "/" ? "" : homeFolder) + "/" + DocumentsFolderName;
    if (posix::fileKind(documents) == FileKind::Directory) {
        return documents;
    }
    return homeFolder;
}

} // namespace

PosixShell::PosixShell(int argc, char** argv) : documents(findDocumentsFolder())
{
    for (int i = 0; i < argc && argv && argv[i]; ++i) {
        commandLine.emplace_back(argv[i]);
    }
}

FileKind PosixShell::fileKind(const std::string& path) const
{
    return posix::fileKind(path);
}

bool PosixShell::createDirectory(const std::string& path)
{
    return posix::createDirectory(path);
}

} // namespace platform
