#include "platform/audio/SourceLoader.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/FileProblems.h"
#include "platform/audio/PcmSource.h"
#include "platform/audio/VorbisReader.h"
#include "platform/audio/WavReader.h"
#include "platform/audio/WavStream.h"
#include "platform/shared/RawFile.h"

namespace platform::audio {
namespace {

constexpr std::streamsize WavHeadBytes = 12; // "RIFF", a size, "WAVE"
constexpr const char* NoPlayableAudio = "no 16-bit PCM WAV or Ogg Vorbis audio of one or two channels";

// True when the file is a regular one (nothing that could block a read) whose first bytes are a WAV file's.
// A name with a NUL inside would open a shorter name than the one asked for; the raw read refuses it.
bool startsLikeWav(const std::string& file)
{
    if (file.find('\0') != std::string::npos) {
        return false;
    }
    std::error_code failed;
    if (!std::filesystem::is_regular_file(file, failed)) {
        return false;
    }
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
    // A WAV file is not read and converted whole here: a stream is read as it plays, a sound when it first
    // plays.
    if (startsLikeWav(file)) {
        std::shared_ptr<FrameSource> late = streamed ? openWavStream(file) : openWavSound(file);
        if (!late) {
            reportFileProblem(file, NoPlayableAudio);
        }
        return late;
    }
    std::vector<unsigned char> bytes;
    std::string reason;
    if (!readRawFile(file, bytes, reason)) {
        reportFileProblem(file, reason);
        return nullptr;
    }
    std::shared_ptr<FrameSource> source = decode(std::move(bytes), streamed);
    if (!source) {
        reportFileProblem(file, NoPlayableAudio);
    }
    return source;
}

} // namespace platform::audio
