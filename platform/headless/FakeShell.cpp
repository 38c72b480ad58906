#include "platform/headless/FakeShell.h"

#include <utility>

#include "platform/shared/PosixFiles.h"

namespace platform::headless {

FakeShell::FakeShell(std::vector<std::string> arguments, std::optional<std::string> documentsFolder)
    : commandLine(std::move(arguments)), documents(std::move(documentsFolder))
{
}

FileKind FakeShell::fileKind(const std::string& path) const
{
    return posix::fileKind(path);
}

bool FakeShell::createDirectory(const std::string& path)
{
    return posix::createDirectory(path);
}

} // namespace platform::headless
