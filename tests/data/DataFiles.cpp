/*
 * Collects the resource names in source text and JSON values, compares names with the disk, and
 * reads picture and WAV headers with small readers of its own. For code, filesUnder feeds
 * resourceLiteralsInText, whose names go to nameIsSatisfied; for data, readJson feeds
 * collectResourceStrings. Paths are taken as given, so relative ones depend on the working
 * directory. Files that do not fit a reader come back as an empty optional.
 */
#include "tests/data/DataFiles.h"

#include <json/reader.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace datacheck {

namespace fs = std::filesystem;

namespace {

// A file that does not open gives an empty text, which the picture and WAV readers refuse by their
// size checks.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The caller makes sure that four bytes are there. Going through uint8_t keeps a byte such as 0xFF
// from being widened as a negative char.
uint32_t bigEndian32(const std::string& bytes, size_t at)
{
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
}

// Starts at the last byte, the highest one: the bytes 80 BB give 0xBB80, which is 48000.
uint32_t littleEndian(const std::string& bytes, size_t at, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | uint8_t(bytes[at + i]);
    return value;
}

// Splits a name at its printf conversions ("%d", "%02d", "%s", ...): the literal pieces, in order. A name
// without a conversion gives one piece.
std::vector<std::string> splitAtConversions(const std::string& name)
{
    // Starts with one empty piece so that back() is valid. "Options_Bar%d.png" ends as
    // "Options_Bar" and ".png".
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '%') {
            size_t j = i + 1;
            while (j < name.size() && std::isdigit(static_cast<unsigned char>(name[j])))
                ++j;
            // A percent sign that does not lead to one of these letters is kept as an ordinary
            // character.
            if (j < name.size() && std::string("diuxs").find(name[j]) != std::string::npos) {
                pieces.emplace_back();
                i = j;
                continue;
            }
        }
        pieces.back() += name[i];
    }
    return pieces;
}

// Whether the text is the pieces in order with at least one character in place of each conversion.
bool matchesPieces(const std::string& text, const std::vector<std::string>& pieces, size_t piece = 0, size_t at = 0)
{
    if (text.compare(at, pieces[piece].size(), pieces[piece]) != 0)
        return false;
    at += pieces[piece].size();
    // The last piece must also end the text, or "Bar1.png.bak" would pass for "Bar%d.png".
    if (piece + 1 == pieces.size())
        return at == text.size();
    // Tries each length for the gap, since a piece may occur earlier than where it has to match:
    // "a1b2b" fits "a%db" only with "1b2" in the gap. What fills the gap is not checked to be a
    // number.
    for (size_t next = at + 1; next <= text.size(); ++next)
        if (matchesPieces(text, pieces, piece + 1, next))
            return true;
    return false;
}

} // namespace

std::vector<NamedPath> resourceLiteralsInText(const std::string& text, const std::string& namedBy)
{
    // The quote is part of the search text, so only literals that begin with the folder are found.
    static const std::string opening = "\"Resources/";
    std::vector<NamedPath> found;
    size_t at = text.find(opening);
    while (at != std::string::npos) {
        std::string literal;
        size_t end = at + 1;
        while (end < text.size() && text[end] != '"' && text[end] != '\n') {
            // Takes the character after a backslash as it is, so an escaped quote does not end the
            // literal.
            if (text[end] == '\\' && end + 1 < text.size())
                literal += text[++end];
            else
                literal += text[end];
            ++end;
        }
        // A literal still open at the end of its line is dropped.
        if (end < text.size() && text[end] == '"')
            found.push_back({literal, namedBy});
        at = text.find(opening, end + 1);
    }
    return found;
}

std::vector<NamedPath> resourceLiteralsIn(const std::vector<std::string>& folders)
{
    std::vector<NamedPath> found;
    for (const std::string& folder : folders) {
        for (const std::string& file : filesUnder(folder)) {
            std::string extension = fs::path(file).extension().string();
            if (extension != ".cpp" && extension != ".h" && extension != ".c")
                continue;
            for (NamedPath& named : resourceLiteralsInText(readFile(file), file))
                found.push_back(std::move(named));
        }
    }
    return found;
}

bool nameIsSatisfied(const std::string& name)
{
    // Needs a name that is not empty. A closing slash means a folder.
    if (name.back() == '/')
        return fs::is_directory(name);
    fs::path path(name);
    // Only the file name is split; a conversion in the folder part would be looked up literally.
    std::vector<std::string> pieces = splitAtConversions(path.filename().string());
    bool pattern = pieces.size() > 1;
    if (!pattern && path.has_extension())
        return fs::is_regular_file(path);

    // A family: some file in the folder must match the pattern or start with the prefix.
    std::error_code ignored;
    if (!fs::is_directory(path.parent_path(), ignored))
        return false;
    for (const auto& item : fs::directory_iterator(path.parent_path())) {
        std::string candidate = item.path().filename().string();
        if (pattern ? matchesPieces(candidate, pieces) : candidate.rfind(pieces[0], 0) == 0)
            return true;
    }
    return false;
}

std::vector<std::string> filesUnder(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code ignored;
    if (!fs::is_directory(folder, ignored))
        return files;
    for (const auto& item : fs::recursive_directory_iterator(folder))
        if (item.is_regular_file())
            files.push_back(item.path().lexically_normal().string());
    // Directory iteration has no fixed order, so sorting keeps the reports the same from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

bool isJsonDataFile(const std::string& path)
{
    static const std::set<std::string> extensions = {".json", ".anim", ".sound", ".qfo", ".qfl",
                                                     ".qftut", ".qfw", ".cfg"};
    return extensions.count(fs::path(path).extension().string()) > 0;
}

std::optional<Json::Value> readJson(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    // Opened here only to tell a file that does not open from an empty one, as readFile gives an
    // empty text for both.
    if (!in) {
        if (error)
            *error = "does not open";
        return std::nullopt;
    }
    std::string text = readFile(path);
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    // Anything but space or comments after the first value counts as an error.
    builder["failIfExtra"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
        if (error)
            *error = errors;
        return std::nullopt;
    }
    return root;
}

void collectResourceStrings(const Json::Value& value, std::set<std::string>& out)
{
    if (value.isString()) {
        std::string text = value.asString();
        if (text.rfind("Resources/", 0) == 0)
            out.insert(text);
    } else if (value.isArray() || value.isObject()) {
        for (const Json::Value& element : value)
            collectResourceStrings(element, out);
    }
}

std::optional<PictureSize> readPictureSize(const std::string& path)
{
    std::string bytes = readFile(path);
    static const std::string pngSignature = "\x89PNG\r\n\x1a\n";
    // The width starts at byte 16 and the height at byte 20, so 24 bytes must be there.
    if (bytes.size() >= 24 && bytes.compare(0, 8, pngSignature) == 0 && bytes.compare(12, 4, "IHDR") == 0)
        return PictureSize{int(bigEndian32(bytes, 16)), int(bigEndian32(bytes, 20))};

    if (bytes.size() < 4 || uint8_t(bytes[0]) != 0xFF || uint8_t(bytes[1]) != 0xD8)
        return std::nullopt;
    // JPEG: walk the marker segments up to a start-of-frame marker, which holds the size.
    size_t at = 2;
    while (at + 9 < bytes.size()) {
        if (uint8_t(bytes[at]) != 0xFF)
            return std::nullopt;
        uint8_t marker = uint8_t(bytes[at + 1]);
        size_t length = (size_t(uint8_t(bytes[at + 2])) << 8) | uint8_t(bytes[at + 3]);
        // C4, C8 and CC lie in the same range but do not start a frame, so they hold no size.
        bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            int height = (uint8_t(bytes[at + 5]) << 8) | uint8_t(bytes[at + 6]);
            int width = (uint8_t(bytes[at + 7]) << 8) | uint8_t(bytes[at + 8]);
            return PictureSize{width, height};
        }
        // The length counts its own two bytes but not the two of the marker.
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<WavInfo> readWav(const std::string& path)
{
    std::string bytes = readFile(path);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    WavInfo info;
    bool haveFormat = false, haveData = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string tag = bytes.substr(at, 4);
        size_t size = littleEndian(bytes, at + 4, 4);
        size_t body = at + 8;
        if (body + size > bytes.size())
            return std::nullopt; // chunk runs past the end of the file
        // The fields read here reach to byte 16 of the chunk.
        if (tag == "fmt " && size >= 16) {
            info.format = int(littleEndian(bytes, body, 2));
            info.channels = int(littleEndian(bytes, body + 2, 2));
            info.sampleRate = int(littleEndian(bytes, body + 4, 4));
            info.bitsPerSample = int(littleEndian(bytes, body + 14, 2));
            haveFormat = true;
        } else if (tag == "data" && haveFormat) {
            // Samples can only be counted once the format is known: stereo at 16 bits makes 4
            // bytes a frame, so 4000 bytes are 1000 frames.
            size_t frameBytes = size_t(info.channels) * size_t(info.bitsPerSample / 8);
            if (frameBytes == 0 || size % frameBytes != 0)
                return std::nullopt;
            info.frames = size / frameBytes;
            haveData = true;
        }
        // Chunks start at even offsets, so one of 5 bytes is followed by a filler byte.
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData)
        return std::nullopt;
    return info;
}

} // namespace datacheck
