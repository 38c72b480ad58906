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

std::optional<PcmData> readWav(std::span<const unsigned char> bytes)
{
    if (!looksLikeWav(bytes)) {
        return std::nullopt;
    }
    int channels = 0;
    std::size_t at = RiffHeaderSize;
    while (bytes.size() - at >= ChunkHeaderSize) {
        const unsigned char* header = bytes.data() + at;
        const std::size_t declared = read32(header + 4);
        const std::size_t available = bytes.size() - at - ChunkHeaderSize;
        // A truncated last chunk keeps what is there.
        const std::size_t size = declared < available ? declared : available;
        const unsigned char* body = header + ChunkHeaderSize;

        if (hasId(header, "fmt ")) {
            if (size < FormatBodySize || read16(body) != PcmFormatTag || read16(body + 14) != SupportedBits) {
                return std::nullopt;
            }
            channels = read16(body + 2);
            if (channels != 1 && channels != 2) {
                return std::nullopt;
            }
        } else if (hasId(header, "data")) {
            if (channels == 0) {
                return std::nullopt;
            }
            const std::size_t frameBytes = static_cast<std::size_t>(channels) * 2;
            const std::size_t frames = size / frameBytes;
            if (frames == 0) {
                return std::nullopt;
            }
            PcmData pcm;
            pcm.channels = channels;
            pcm.samples.resize(frames * static_cast<std::size_t>(channels));
            for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
                const auto value = static_cast<std::int16_t>(read16(body + i * 2));
                pcm.samples[i] = static_cast<float>(value) * SampleScale;
            }
            return pcm;
        }
        // Chunk bodies are padded to an even size.
        const std::size_t advance = ChunkHeaderSize + size + (size & 1);
        if (advance > bytes.size() - at) {
            break;
        }
        at += advance;
    }
    return std::nullopt;
}

} // namespace platform::audio
