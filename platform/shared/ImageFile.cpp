#include "platform/shared/ImageFile.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "platform/FileProblems.h"
#include "platform/shared/RawFile.h"

// The one place stb_image is compiled; the data holds PNG and JPG pictures only. Files are read by the
// program's own raw read and handed over in memory, so the library's stdio interface is left out.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace platform {

namespace {

constexpr int RgbaChannels = 4;
constexpr std::size_t ImageHeaderBytes = 4 * 1024;  // read for a picture's size before the whole file

constexpr unsigned char PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t ChunkFrame = 12; // length, type and check sum around a chunk's data

std::uint32_t bigEndian32(const unsigned char* at)
{
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

// A PNG whose first image-data chunk is empty made the decoder copy into a buffer it had not yet made. Empty
// data chunks hold nothing of the picture, so they are left out before decoding: the chunks after one move
// down over it, in one pass, and a picture without any is left untouched. Any other bytes, and a chunk list
// that runs past the end, are handed over as they are.
void dropEmptyPngDataChunks(std::vector<unsigned char>& bytes)
{
    if (bytes.size() < sizeof PngSignature || std::memcmp(bytes.data(), PngSignature, sizeof PngSignature) != 0)
        return;
    std::size_t at = sizeof PngSignature;
    std::size_t kept = at; // the end of the chunks kept so far
    while (bytes.size() - at >= ChunkFrame) {
        const std::uint64_t chunkSize = std::uint64_t{bigEndian32(&bytes[at])} + ChunkFrame;
        if (chunkSize > bytes.size() - at)
            break;
        const auto size = static_cast<std::size_t>(chunkSize);
        const bool emptyData = size == ChunkFrame && std::memcmp(&bytes[at + 4], "IDAT", 4) == 0;
        if (!emptyData) {
            if (kept != at)
                std::memmove(&bytes[kept], &bytes[at], size);
            kept += size;
        }
        at += size;
    }
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(kept), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

constexpr unsigned char JpegMarkerByte = 0xFF;
constexpr unsigned char JpegHuffmanTable = 0xC4; // "define Huffman table"
constexpr std::size_t JpegCodeLengths = 16;       // counts of codes 1 to 16 bits long
constexpr unsigned JpegMostSymbols = 256;         // symbols one table can hold
constexpr const char* DamagedHuffmanTable = "a Huffman table of the JPEG holds more than 256 symbols";

// Whether every Huffman table a JPEG may define holds at most 256 symbols. The decoder writes a table's
// code lengths and symbols into arrays of 257 and 256 entries without checking the counts against them, so a
// damaged table overruns them. Every "FF C4" pair is read as a table segment, wherever it stands: the
// decoder can meet its segments only at such pairs, while scan data never holds one (a data byte 0xFF is
// always followed by 0). A valid picture holds no table of more than 256 symbols; bytes that merely look
// like such a table inside another segment would refuse it too, which no picture the game has does.
bool jpegHuffmanTablesFit(const std::vector<unsigned char>& bytes)
{
    // The decoder takes the data for a JPEG when it starts with a start-of-image marker, after any number of
    // fill bytes 0xFF.
    std::size_t start = 1;
    while (start < bytes.size() && bytes[start] == JpegMarkerByte)
        ++start;
    if (bytes.empty() || bytes[0] != JpegMarkerByte || start >= bytes.size() || bytes[start] != 0xD8)
        return true;
    for (std::size_t at = start + 1; at + 4 <= bytes.size(); ++at) {
        if (bytes[at] != JpegMarkerByte || bytes[at + 1] != JpegHuffmanTable)
            continue;
        // The segment's length counts its two length bytes; then tables of a class byte, the 16 counts and
        // as many symbols as the counts add up to.
        long left = ((long{bytes[at + 2]} << 8) | bytes[at + 3]) - 2;
        std::size_t table = at + 4;
        // The decoder reads bytes past the end as 0, so a table cut short counts with the counts it has.
        while (left > 0 && table + 1 < bytes.size()) {
            unsigned symbols = 0;
            for (std::size_t length = 0; length < JpegCodeLengths && table + 1 + length < bytes.size(); ++length)
                symbols += bytes[table + 1 + length];
            if (symbols > JpegMostSymbols)
                return false;
            left -= static_cast<long>(1 + JpegCodeLengths + symbols);
            table += 1 + JpegCodeLengths + symbols;
        }
    }
    return true;
}

// The file's bytes, or empty with the file named on standard error.
bool readImageBytes(const std::string& path, std::vector<unsigned char>& bytes)
{
    std::string reason;
    if (!readRawFile(path, bytes, reason)) {
        reportFileProblem(path, reason);
        return false;
    }
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        reportFileProblem(path, bytes.empty() ? "the file is empty" : "the file is too large");
        return false;
    }
    dropEmptyPngDataChunks(bytes);
    return true;
}

} // namespace

std::optional<Size> readImageSize(const std::string& path)
{
    // The size stands in a picture's header: a PNG's first chunk, a JPEG's frame marker after the segments
    // before it. The start of the file is read first, and the whole file only when the size is not in it.
    std::vector<unsigned char> bytes;
    std::string reason;
    if (!readRawFileStart(path, ImageHeaderBytes, bytes, reason)) {
        reportFileProblem(path, reason);
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    bool damagedTable = false;
    const auto sizeIn = [&](const std::vector<unsigned char>& data) {
        damagedTable = !jpegHuffmanTablesFit(data);
        return !data.empty() && data.size() <= static_cast<std::size_t>(INT_MAX) && !damagedTable &&
               stbi_info_from_memory(data.data(), static_cast<int>(data.size()), &width, &height, &channels) &&
               width > 0 && height > 0;
    };
    if (sizeIn(bytes))
        return Size{width, height};
    if (damagedTable) {
        reportFileProblem(path, DamagedHuffmanTable);
        return std::nullopt;
    }
    if (bytes.size() == ImageHeaderBytes && !readImageBytes(path, bytes))
        return std::nullopt;
    if (bytes.empty()) {
        reportFileProblem(path, "the file is empty");
        return std::nullopt;
    }
    if (!sizeIn(bytes)) {
        reportFileProblem(path, damagedTable ? DamagedHuffmanTable : "no PNG or JPEG picture");
        return std::nullopt;
    }
    return Size{width, height};
}

bool decodeImage(const std::string& path, DecodedImage& out)
{
    std::vector<unsigned char> bytes;
    if (!readImageBytes(path, bytes))
        return false;
    if (!jpegHuffmanTablesFit(bytes)) {
        reportFileProblem(path, DamagedHuffmanTable);
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, RgbaChannels);
    if (!pixels) {
        reportFileProblem(path, std::string("the picture does not decode: ") + stbi_failure_reason());
        return false;
    }
    out.width = width;
    out.height = height;
    std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * RgbaChannels;
    out.rgba.resize(size);
    std::memcpy(out.rgba.data(), pixels, size);
    stbi_image_free(pixels);
    return true;
}

} // namespace platform
