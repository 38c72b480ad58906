#include "engine/resources/UnreadableFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

namespace DEVizedu2 {

void reportUnreadableFile(const std::string& path, std::string_view problem, std::string_view outcome)
{
    static std::mutex guard;
    static std::set<std::string> reported;
    if (path.empty()) {
        return;
    }
    const std::lock_guard lock(guard);
    if (!reported.insert(path).second) {
        return;
    }
    std::string line = "the file \"" + path + "\" " + std::string(problem);
    if (!outcome.empty()) {
        line += "; ";
        line += outcome;
    }
    line += ".\n";
    std::fputs(line.c_str(), stderr);
}

std::string doesNotOpen()
{
    const int error = errno;
    return "does not open (" + std::string(error != 0 ? std::strerror(error) : "unknown reason") + ")";
}

} // namespace DEVizedu2
