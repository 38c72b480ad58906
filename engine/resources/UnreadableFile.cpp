#include "engine/resources/UnreadableFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FileProblems.h"

namespace DEVizedu2 {

void reportUnreadableFile(const std::string& path, std::string_view problem, std::string_view outcome)
{
    if (path.empty()) {
        return;
    }
    std::string reason(problem);
    if (!outcome.empty()) {
        reason += "; ";
        reason += outcome;
    }
    // One list of the files already named, shared with the platform's raw reads.
    platform::reportFileProblem(path, reason);
}

bool fileOpens(const std::string& path)
{
    return access(path.c_str(), R_OK) == 0;
}

std::string doesNotOpen()
{
    const int error = errno;
    return "does not open (" + std::string(error != 0 ? std::strerror(error) : "unknown reason") + ")";
}

} // namespace DEVizedu2
