#pragma once
// Readers used by the data check: file names in the program's sources, JSON data files, picture sizes and
// WAV headers. Paths are relative to the repository root, where the tests run.

#include <json/value.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace datacheck {

// Every "Resources/..." string literal in the C++ sources under the given folders, with the file that
// holds it.
struct NamedPath {
    std::string path;
    std::string namedBy;
};
std::vector<NamedPath> resourceLiteralsIn(const std::vector<std::string>& folders);
std::vector<NamedPath> resourceLiteralsInText(const std::string& text, const std::string& namedBy);

// Whether a name found in a source is satisfied by the files on disk: a name ending in '/' is a folder; a
// name with a printf conversion (e.g. "Options_Bar%d.png") or without an extension (a prefix that code
// completes, e.g. "Resources/Textures/Options/Options_Bar") needs at least one matching file; any other
// name is a file that must exist with exactly that name.
bool nameIsSatisfied(const std::string& name);

// Every file under the folder, recursively, as repository-relative paths, sorted.
std::vector<std::string> filesUnder(const std::string& folder);

bool isJsonDataFile(const std::string& path);
// Parses with comments allowed, as the game's reader does; the error text is set on failure.
std::optional<Json::Value> readJson(const std::string& path, std::string* error = nullptr);
// Every string value in the document that starts with "Resources/".
void collectResourceStrings(const Json::Value& value, std::set<std::string>& out);

struct PictureSize {
    int width = 0;
    int height = 0;
};
// From the PNG header or the JPEG frame header; empty when the file is neither.
std::optional<PictureSize> readPictureSize(const std::string& path);

struct WavInfo {
    int format = 0; // 1 = PCM
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    size_t frames = 0;
};
// Walks the RIFF chunks; empty when the file is not a complete WAV with "fmt " and "data" chunks.
std::optional<WavInfo> readWav(const std::string& path);

} // namespace datacheck
