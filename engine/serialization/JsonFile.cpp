#include "engine/serialization/JsonFile.h"

#include "engine/resources/UnreadableFile.h"

#include <cerrno>
#include <fstream>

namespace DEVizedu2 {

JsonFile::JsonFile(const std::string& path, std::string_view outcome, Report report)
{
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    isOpen = in.is_open();
    if (!isOpen) {
        if (report == Report::Failure) {
            reportUnreadableFile(path, doesNotOpen(), outcome);
        }
        return;
    }
    const std::string problem = document.reader->parse(in, path);
    isParsed = problem.empty();
    if (!isParsed && report == Report::Failure) {
        reportUnreadableFile(path, "does not parse (" + problem + ")", outcome);
    }
}

} // namespace DEVizedu2
