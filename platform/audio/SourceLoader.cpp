#include "platform/audio/SourceLoader.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/audio/PcmSource.h"
#include "platform/audio/VorbisReader.h"
#include "platform/audio/WavReader.h"

namespace platform::audio {
namespace {

std::optional<std::vector<unsigned char>> readFile(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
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
