#include "platform/audio/SourceLoader.h"

#include <optional>
#include <vector>

#include "platform/FileProblems.h"
#include "platform/audio/PcmSource.h"
#include "platform/audio/VorbisReader.h"
#include "platform/audio/WavReader.h"
#include "platform/shared/RawFile.h"

namespace platform::audio {
namespace {

std::shared_ptr<FrameSource> wholeSource(std::optional<PcmData> pcm)
{
    if (!pcm) {
        return nullptr;
    }
    return std::make_shared<PcmSource>(std::move(*pcm));
}

std::shared_ptr<FrameSource> decode(std::vector<unsigned char> bytes, bool streamed)
{
    if (looksLikeWav(bytes)) {
        return wholeSource(readWav(bytes));
    }
    if (looksLikeOgg(bytes)) {
        if (streamed) {
            return openVorbisStream(std::move(bytes));
        }
        return wholeSource(decodeVorbis(bytes));
    }
    return nullptr;
}

} // namespace

std::shared_ptr<FrameSource> loadSource(const std::string& file, bool streamed)
{
    std::vector<unsigned char> bytes;
    std::string reason;
    if (!readRawFile(file, bytes, reason)) {
        reportFileProblem(file, reason);
        return nullptr;
    }
    std::shared_ptr<FrameSource> source = decode(std::move(bytes), streamed);
    if (!source) {
        reportFileProblem(file, "no 16-bit PCM WAV or Ogg Vorbis audio of one or two channels");
    }
    return source;
}

} // namespace platform::audio
