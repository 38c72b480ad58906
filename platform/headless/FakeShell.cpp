/*
 * Serves the arguments and folders it was built with and passes file work on to the posix helpers.
 * Reads, writes, renames, folder syncs and removals first go through failing, which logs them and
 * asks the test's hook whether to refuse. A refused call reports nullopt or false.
 */
#include "platform/headless/FakeShell.h"

#include <utility>

#include "platform/shared/PosixFiles.h"

namespace platform::headless {

FakeShell::FakeShell(std::vector<std::string> arguments, std::optional<std::string> documentsFolder,
                     std::vector<std::string> earlierDocuments)
    : commandLine(std::move(arguments)), documents(std::move(documentsFolder)), earlier(std::move(earlierDocuments))
{
}

// Const because readFile is, which is why the log is mutable. With no hook set, no call is
// refused.
bool FakeShell::failing(const std::string& call) const
{
    fileCalls.push_back(call);
    return fails && fails(call);
}

FileKind FakeShell::fileKind(const std::string& path) const
{
    return posix::fileKind(path);
}

bool FakeShell::createDirectory(const std::string& path)
{
    return posix::createDirectory(path);
}

std::optional<std::string> FakeShell::readFile(const std::string& path) const
{
    if (failing("read " + path)) {
        return std::nullopt;
    }
    return posix::readFile(path);
}

bool FakeShell::writeFileToDisk(const std::string& path, const std::string& bytes)
{
    // The entry is logged even when the call is refused; the && then keeps posix from running.
    return !failing("write " + path) && posix::writeFileToDisk(path, bytes);
}

bool FakeShell::renameFile(const std::string& from, const std::string& to)
{
    return !failing("rename " + from + " -> " + to) && posix::renameFile(from, to);
}

bool FakeShell::syncFolder(const std::string& path)
{
    return !failing("sync " + path) && posix::syncFolder(path);
}

bool FakeShell::removeFile(const std::string& path)
{
    return !failing("remove " + path) && posix::removeFile(path);
}

} // namespace platform::headless
