/*
 * Wraps the POSIX file calls so that a failure comes back as false, no value or Missing, without
 * its cause. Opens, reads, writes and syncs go on after a signal interrupts them. To replace a
 * file so that it outlasts a power loss, a caller writes the new bytes beside it, renames them
 * over it, then syncs the folder, in that order.
 */
#include "platform/shared/PosixFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform::posix {
namespace {

std::string withoutTrailingSlashes(const std::string& path)
{
    std::string trimmed = path;
    // The size test keeps the root: "///" becomes "/", not an empty path.
    while (trimmed.size() > 1 && trimmed.back() == '/') {
        trimmed.pop_back();
    }
    return trimmed;
}

// Opens with the flags, retrying when a signal interrupts; -1 when it does not open.
int openRetrying(const std::string& path, int flags, mode_t mode = 0)
{
    int descriptor = -1;
    do {
        descriptor = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

bool syncDescriptor(int descriptor)
{
    int result = -1;
    do {
        result = ::fsync(descriptor);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

} // namespace

FileKind fileKind(const std::string& path)
{
    struct stat info {};
    // stat follows links, so a dangling link is Missing, and so is a path that may not be
    // searched.
    if (path.empty() || ::stat(withoutTrailingSlashes(path).c_str(), &info) != 0) {
        return FileKind::Missing;
    }
    // Whatever is not a directory counts as a file, devices and pipes included.
    return S_ISDIR(info.st_mode) ? FileKind::Directory : FileKind::File;
}

bool createDirectory(const std::string& path)
{
    return !path.empty() && ::mkdir(path.c_str(), 0755) == 0;
}

std::optional<std::string> readFile(const std::string& path)
{
    // A directory can be opened read-only and would fail only at the first read, so it is turned
    // away here.
    if (fileKind(path) != FileKind::File) {
        return std::nullopt;
    }
    const int descriptor = openRetrying(path, O_RDONLY);
    if (descriptor < 0) {
        return std::nullopt;
    }
    std::string contents;
    char buffer[8192];
    bool complete = false;
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got > 0) {
            contents.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            complete = true;
            break;
        } else if (errno != EINTR) {
            break;
        }
    }
    ::close(descriptor);
    // A read error drops what was gathered, so a caller never takes part of a file for the whole;
    // an empty file still gives an empty string.
    if (!complete) {
        return std::nullopt;
    }
    return contents;
}

bool writeFileToDisk(const std::string& path, const std::string& bytes)
{
    // Truncation happens at the open, so a later failure leaves the old contents lost.
    const int descriptor = openRetrying(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (descriptor < 0) {
        return false;
    }
    std::size_t written = 0;
    bool good = true;
    while (good && written < bytes.size()) {
        // write may take fewer bytes than asked: if 4096 of 10000 go out, the next round offers
        // the remaining 5904.
        const ssize_t put = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (put > 0) {
            written += static_cast<std::size_t>(put);
        } else if (put < 0 && errno == EINTR) {
            continue;
        } else {
            good = false;
        }
    }
    // The sync is skipped after a failed write, but the descriptor is closed either way.
    good = good && syncDescriptor(descriptor);
    // A close that fails can mean a write that never reached the disk.
    good = (::close(descriptor) == 0) && good;
    return good;
}

bool renameFile(const std::string& from, const std::string& to)
{
    return !from.empty() && !to.empty() && std::rename(from.c_str(), to.c_str()) == 0;
}

bool syncFolder(const std::string& path)
{
    // A rename changes the folder's entries, not the file, so the folder itself must be synced; an
    // empty path means the current one.
    const int descriptor = openRetrying(path.empty() ? "." : path, O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) {
        return false;
    }
    const bool good = syncDescriptor(descriptor);
    ::close(descriptor);
    return good;
}

bool removeFile(const std::string& path)
{
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

} // namespace platform::posix
