#include "platform/shared/PosixFiles.h"

#include <sys/stat.h>

namespace platform::posix {
namespace {

std::string withoutTrailingSlashes(const std::string& path)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') {
        trimmed.pop_back();
    }
    return trimmed;
}

} // namespace

FileKind fileKind(const std::string& path)
{
    struct stat info {};
    if (path.empty() || ::stat(withoutTrailingSlashes(path).c_str(), &info) != 0) {
        return FileKind::Missing;
    }
    return S_ISDIR(info.st_mode) ? FileKind::Directory : FileKind::File;
}

bool createDirectory(const std::string& path)
{
    return !path.empty() && ::mkdir(path.c_str(), 0755) == 0;
}

} // namespace platform::posix
