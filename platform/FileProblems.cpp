#include "platform/FileProblems.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace platform {

void reportFileProblem(const std::string& file, const std::string& reason)
{
    // Sounds are loaded from the main thread, but nothing stops a backend from reporting from its own.
    static std::mutex guard;
    static std::set<std::string> reported;
    const std::lock_guard lock(guard);
    if (!reported.insert(file).second) {
        return;
    }
    // A name with a NUL inside is shown whole, the NUL as \0.
    std::string shown;
    for (const char c : file) {
        shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    }
    std::fprintf(stderr, "Zarkin Vask: cannot use \"%s\": %s\n", shown.c_str(), reason.c_str());
}

} // namespace platform
