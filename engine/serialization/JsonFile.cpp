/*
 * Opens a data file, parses it through the serializer's reader and records whether each step
 * worked. In shared mode a document kept from an earlier read is tried first, and after a fresh
 * parse the result is kept under its path. A kept document counts only while the file's size and
 * modification time both match.
 */
#include "engine/serialization/JsonFile.h"

#include "engine/resources/UnreadableFile.h"
#include "engine/serialization/JSONReader.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>

namespace DEVizedu2 {
namespace {

struct SharedDocument {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    JsonDocument document;
    bool parsed = false;
};

// Allocated once and never destroyed, so the map can still be used while other static objects are
// torn down at exit.
std::map<std::string, SharedDocument>& sharedDocuments()
{
    static auto* documents = new std::map<std::string, SharedDocument>;
    return *documents;
}

// The file's size and modification time; false when they cannot be read.
bool stamp(const std::string& path, std::uintmax_t& size, std::filesystem::file_time_type& written)
{
    std::error_code failed;
    size = std::filesystem::file_size(path, failed);
    // The second query runs only after the first succeeded, since it would overwrite the error and
    // hide the failure.
    if (!failed) {
        written = std::filesystem::last_write_time(path, failed);
    }
    return !failed;
}

} // namespace

JsonFile::JsonFile(const std::string& path, std::string_view outcome, Report report, Parse parse)
{
    // A successful call need not reset errno, so a value left by earlier work could otherwise pass
    // for the reason of this open.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    isOpen = in.is_open();
    if (!isOpen) {
        if (report == Report::Failure) {
            reportUnreadableFile(path, doesNotOpen(), outcome);
        }
        return;
    }
    if (parse == Parse::Shared && copyShared(path)) {
        return;
    }
    read(in, path, outcome, report);
    if (parse == Parse::Shared) {
        keepShared(path);
    }
}

void JsonFile::read(std::istream& in, const std::string& path, std::string_view outcome, Report report)
{
    const std::string problem = document.reader->parse(in, path);
    isParsed = problem.empty();
    if (!isParsed && report == Report::Failure) {
        reportUnreadableFile(path, "does not parse (" + problem + ")", outcome);
    }
}

bool JsonFile::copyShared(const std::string& path)
{
    auto* reader = dynamic_cast<JSONReader*>(document.reader.get());
    auto found = sharedDocuments().find(path);
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    if (!reader || found == sharedDocuments().end() || !stamp(path, size, written) || found->second.size != size ||
        found->second.written != written) {
        return false;
    }
    // A file that did not parse was named when it was read; it is not named again.
    reader->assign(found->second.document, path);
    isParsed = found->second.parsed;
    return true;
}

void JsonFile::keepShared(const std::string& path)
{
    auto* reader = dynamic_cast<JSONReader*>(document.reader.get());
    SharedDocument shared;
    if (!reader || !stamp(path, shared.size, shared.written)) {
        return;
    }
    shared.document = reader->document();
    // A failed parse is kept too, with what was read before the error, so later readers get the
    // same partial document and the same result.
    shared.parsed = isParsed;
    sharedDocuments()[path] = std::move(shared);
}

} // namespace DEVizedu2
