#include "platform/shared/RawFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace platform {
namespace {

constexpr std::size_t ReadBlock = 64 * 1024;

class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    ~FileDescriptor()
    {
        if (fd >= 0) {
            close(fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    [[nodiscard]] int get() const { return fd; }

private:
    int fd;
};

// Reads at most `limit` bytes. Each read asks for what the file's size says is left (and a byte more, to see
// the end), so a small file is not met with a large zero-filled block; a file that grows while it is read
// is read on in blocks.
template <class Buffer>
bool readInto(const std::string& path, Buffer& out, std::string& reason, std::size_t limit)
{
    out.clear();
    // A name with a NUL inside would open a shorter name than the one asked for.
    if (path.empty() || path.find('\0') != std::string::npos) {
        reason = "not a file name";
        return false;
    }
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat status{};
    if (fstat(file.get(), &status) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = S_ISDIR(status.st_mode) ? "a folder, not a file" : "not a regular file";
        return false;
    }
    const auto expected = static_cast<std::size_t>(status.st_size);
    out.reserve(std::min(expected, limit) + 1);
    for (;;) {
        const std::size_t at = out.size();
        if (at >= limit) {
            return true;
        }
        const std::size_t want = std::min(expected > at ? expected - at + 1 : ReadBlock, limit - at);
        out.resize(at + want);
        const ssize_t got = read(file.get(), out.data() + at, want);
        if (got < 0 && errno == EINTR) {
            out.resize(at);
            continue;
        }
        if (got < 0) {
            reason = std::strerror(errno);
            out.clear();
            return false;
        }
        out.resize(at + static_cast<std::size_t>(got));
        if (got == 0) {
            return true;
        }
    }
}

} // namespace

bool readRawFile(const std::string& path, std::vector<unsigned char>& out, std::string& reason)
{
    return readInto(path, out, reason, std::numeric_limits<std::size_t>::max());
}

bool readRawFileStart(const std::string& path, std::size_t limit, std::vector<unsigned char>& out, std::string& reason)
{
    return readInto(path, out, reason, limit);
}

bool readRawFile(const std::string& path, std::string& out, std::string& reason)
{
    return readInto(path, out, reason, std::numeric_limits<std::size_t>::max());
}

} // namespace platform
