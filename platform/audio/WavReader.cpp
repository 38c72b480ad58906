/*
 * Walks the chunks of a RIFF WAVE file to find its samples and converts them to floats.
 * findWavLayout() needs only the bytes up to the data chunk's header, so it also works on the
 * start of a file, and answers Truncated when a longer piece could settle the matter. readWav()
 * runs it on a whole file, then cuts the declared size down to the bytes present.
 */
#include "platform/audio/WavReader.h"

#include <cstdint>
#include <cstring>

namespace platform::audio {
namespace {

constexpr std::size_t RiffHeaderSize = 12; // "RIFF", the size of the rest, "WAVE"
constexpr std::size_t ChunkHeaderSize = 8; // four-letter id, then the size of the body
constexpr std::size_t FormatBodySize = 16;
constexpr std::uint16_t PcmFormatTag = 1;
constexpr std::uint16_t SupportedBits = 16;
constexpr float SampleScale = 1.0f / 32768.0f;

std::uint16_t read16(const unsigned char* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::uint32_t read32(const unsigned char* at)
{
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

bool hasId(const unsigned char* at, const char* id)
{
    return std::memcmp(at, id, 4) == 0;
}

} // namespace

bool looksLikeWav(std::span<const unsigned char> bytes)
{
    return bytes.size() >= RiffHeaderSize && hasId(bytes.data(), "RIFF") && hasId(bytes.data() + 8, "WAVE");
}

WavLayoutStatus findWavLayout(std::span<const unsigned char> bytes, WavLayout& layout)
{
    if (!looksLikeWav(bytes)) {
        // Under 12 bytes the header itself may be cut off, so more bytes could still make it a WAV
        // file.
        return bytes.size() < RiffHeaderSize ? WavLayoutStatus::Truncated : WavLayoutStatus::Invalid;
    }
    int channels = 0;
    std::size_t at = RiffHeaderSize;
    // at never passes the end: the header check covers the first 12 bytes and each advance is
    // checked below, so this subtraction cannot wrap.
    while (bytes.size() - at >= ChunkHeaderSize) {
        const unsigned char* header = bytes.data() + at;
        const std::size_t declared = read32(header + 4);
        const std::size_t available = bytes.size() - at - ChunkHeaderSize;
        const unsigned char* body = header + ChunkHeaderSize;

        if (hasId(header, "fmt ")) {
            // The chunk declares a full body but the bytes stop inside it. Past this check and the
            // next size test, the reads up to body + 15 stay in bounds.
            if (available < FormatBodySize && declared >= FormatBodySize) {
                return WavLayoutStatus::Truncated;
            }
            if (declared < FormatBodySize || read16(body) != PcmFormatTag || read16(body + 14) != SupportedBits) {
                return WavLayoutStatus::Invalid;
            }
            channels = read16(body + 2);
            if (channels != 1 && channels != 2) {
                return WavLayoutStatus::Invalid;
            }
        } else if (hasId(header, "data")) {
            // Still 0 when no format chunk came before the samples, which leaves their layout
            // unknown.
            if (channels == 0) {
                return WavLayoutStatus::Invalid;
            }
            // The declared size is passed on unchecked, since bytes may be just the file's start;
            // callers limit it.
            layout = {channels, at + ChunkHeaderSize, declared};
            return WavLayoutStatus::Found;
        }
        // Chunk bodies are padded to an even size.
        const std::size_t advance = ChunkHeaderSize + declared + (declared & 1);
        // A body of 5 bytes advances 8 + 5 + 1 = 14.
        if (advance > bytes.size() - at) {
            return WavLayoutStatus::Truncated;
        }
        at += advance;
    }
    return WavLayoutStatus::Truncated;
}

float wavSample(const unsigned char* at)
{
    // The cast to signed comes first: 0x8000 becomes -32768 and so -1.0, while 0x7FFF stays just
    // under 1.
    return static_cast<float>(static_cast<std::int16_t>(read16(at))) * SampleScale;
}

std::optional<PcmData> readWav(std::span<const unsigned char> bytes)
{
    WavLayout layout;
    if (findWavLayout(bytes, layout) != WavLayoutStatus::Found) {
        return std::nullopt;
    }
    // A truncated data chunk keeps what is there.
    const std::size_t available = bytes.size() - layout.dataOffset;
    const std::size_t size = layout.declaredSize < available ? layout.declaredSize : available;
    const std::size_t frameBytes = static_cast<std::size_t>(layout.channels) * 2;
    // Rounds down to whole frames: 10 bytes of stereo at 4 bytes a frame give 2 frames, and the
    // last 2 bytes are dropped.
    const std::size_t frames = size / frameBytes;
    if (frames == 0) {
        return std::nullopt;
    }
    PcmData pcm;
    pcm.channels = layout.channels;
    pcm.samples.resize(frames * static_cast<std::size_t>(layout.channels));
    const unsigned char* body = bytes.data() + layout.dataOffset;
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        pcm.samples[i] = wavSample(body + i * 2);
    }
    return pcm;
}

} // namespace platform::audio
