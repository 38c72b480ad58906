#include "platform/audio/SourceLoader.h"

#include <fstream>
#include <optional>
#include <vector>

#include "platform/audio/PcmSource.h"
#include "platform/audio/VorbisReader.h"
#include "platform/audio/WavReader.h"
#include "platform/audio/WavStream.h"

namespace platform::audio {
namespace {

constexpr std::streamsize WavHeadBytes = 12; // "RIFF", a size, "WAVE"

std::optional<std::vector<unsigned char>> readFile(const std::string& file)
{
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    // In one read of the file's size rather than a byte at a time.
    const std::streamoff size = in.tellg();
    if (size < 0) {
        return std::nullopt;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        return std::nullopt;
    }
    return bytes;
}

// True when the file's first bytes are a WAV file's.
bool startsLikeWav(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    unsigned char head[WavHeadBytes] = {};
    in.read(reinterpret_cast<char*>(head), WavHeadBytes);
    return in.gcount() == WavHeadBytes && looksLikeWav(head);
}

std::shared_ptr<FrameSource> wholeSource(std::optional<PcmData> pcm)
{
    if (!pcm) {
        return nullptr;
    }
    return std::make_shared<PcmSource>(std::move(*pcm));
}

} // namespace

std::shared_ptr<FrameSource> loadSource(const std::string& file, bool streamed)
{
    if (streamed && startsLikeWav(file)) {
        return openWavStream(file);
    }
    std::optional<std::vector<unsigned char>> bytes = readFile(file);
    if (!bytes) {
        return nullptr;
    }
    if (looksLikeWav(*bytes)) {
        return wholeSource(readWav(*bytes));
    }
    if (looksLikeOgg(*bytes)) {
        if (streamed) {
            return openVorbisStream(std::move(*bytes));
        }
        return wholeSource(decodeVorbis(*bytes));
    }
    return nullptr;
}

} // namespace platform::audio
