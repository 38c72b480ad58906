#include "engine/serialization/JsonFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/FileProblems.h"

namespace DEVizedu2 {
namespace {

void report(const std::string& path, std::string reason, std::string_view outcome)
{
    if (!outcome.empty()) {
        reason += "; ";
        reason += outcome;
    }
    platform::reportFileProblem(path, reason);
}

} // namespace

JsonFile::JsonFile(const std::string& path, std::string_view outcome, Report report)
{
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    isOpen = in.is_open();
    if (!isOpen) {
        if (report == Report::Failure && !path.empty()) {
            const int error = errno;
            DEVizedu2::report(path, std::string("it does not open: ") + (error != 0 ? std::strerror(error) : "no reason given"),
                              outcome);
        }
        return;
    }
    const std::string problem = document.reader->parse(in, path);
    isParsed = problem.empty();
    if (!isParsed && report == Report::Failure) {
        DEVizedu2::report(path, "it does not parse: " + problem, outcome);
    }
}

} // namespace DEVizedu2
