#pragma once
// One JSON data file read into a reading serializer: every loader opens, parses and checks its file here.

#include "engine/serialization/Serializer.h"
#include "engine/serialization/VirtualReader.h"

#include <string>
#include <string_view>

namespace DEVizedu2 {

class JsonFile {
public:
    // Whether a failure is named on standard error here, or by a caller that says more about it itself.
    enum class Report { Failure, None };
    // Anew: the file is parsed every time. Shared: its document is parsed once for as long as the
    // file keeps its size and modification time, and copied from then on, for a file that many objects read
    // a few keys of each (the settings file, read by every ghost as it is made).
    enum class Parse { Anew, Shared };

    // Opens and parses the file. One that does not open leaves the document empty; one that does not parse
    // keeps what was read before the error. Either failure is named on standard error with its reason, once
    // per file for the program's run, followed by the outcome when one is given ("the level is empty").
    explicit JsonFile(const std::string& path, std::string_view outcome = {}, Report report = Report::Failure,
                      Parse parse = Parse::Anew);

    JsonFile(const JsonFile&) = delete;
    JsonFile& operator=(const JsonFile&) = delete;

    [[nodiscard]] bool opened() const { return isOpen; }
    // Whether the whole text parsed; false too when the file did not open.
    [[nodiscard]] bool parsed() const { return isParsed; }
    Serializer& serializer() { return document; }
    VirtualReader& reader() { return *document.reader; }

private:
    void read(std::istream& in, const std::string& path, std::string_view outcome, Report report);
    // Copies the shared document of the file when it is still current; false when it must be parsed.
    bool copyShared(const std::string& path);
    void keepShared(const std::string& path);

    Serializer document{Serializer::ReadMode};
    bool isOpen = false;
    bool isParsed = false;
};

} // namespace DEVizedu2
