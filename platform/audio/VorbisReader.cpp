#include "platform/audio/VorbisReader.h"

#include <climits>
#include <cstring>
#include <utility>

// The one translation unit that holds the stb_vorbis implementation. Files are read into memory by the
// loader, so the library's stdio and push-data interfaces are left out.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include "stb_vorbis.h"
#pragma GCC diagnostic pop

namespace platform::audio {
namespace {

constexpr int MaxChannels = 2;
constexpr int DecodeChunkFrames = 1024;

struct VorbisCloser {
    void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};
using VorbisPointer = std::unique_ptr<stb_vorbis, VorbisCloser>;

// Opens the bytes, which must outlive the result; null unless they hold one or two channels.
VorbisPointer open(std::span<const unsigned char> bytes)
{
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return nullptr;
    }
    int error = 0;
    VorbisPointer vorbis(stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr));
    if (!vorbis) {
        return nullptr;
    }
    const int channels = stb_vorbis_get_info(vorbis.get()).channels;
    if (channels < 1 || channels > MaxChannels) {
        return nullptr;
    }
    return vorbis;
}

// Decodes as it is read, one chunk ahead; jumps by seeking when a read is not the next frame in order (a loop
// back to the start, a restart, a channel advanced without output).
class VorbisStream : public FrameSource {
public:
    VorbisStream(std::vector<unsigned char> encoded, VorbisPointer decoder, std::uint64_t frames)
        : bytes(std::move(encoded)), vorbis(std::move(decoder)), frameCount(frames),
          channels(stb_vorbis_get_info(vorbis.get()).channels),
          window(static_cast<std::size_t>(DecodeChunkFrames * MaxChannels))
    {
        decodeFrom(0);
        readWindow(0, firstLeft, firstRight);
    }

    [[nodiscard]] std::uint64_t length() const override { return frameCount; }

    void frame(std::uint64_t index, float& left, float& right) override
    {
        // Every pass of a loop ends by reading the first frame to blend into; it is kept so that the end of
        // the window is not thrown away for it.
        if (index == 0) {
            left = firstLeft;
            right = firstRight;
            return;
        }
        if (index < windowStart || index >= windowStart + windowFrames) {
            decodeFrom(index);
        }
        readWindow(index, left, right);
    }

private:
    void decodeFrom(std::uint64_t index)
    {
        if (index != nextFrame) {
            if (index > UINT_MAX || !stb_vorbis_seek(vorbis.get(), static_cast<unsigned>(index))) {
                windowStart = index;
                windowFrames = 0;
                return;
            }
        }
        const int got = stb_vorbis_get_samples_float_interleaved(vorbis.get(), channels, window.data(),
                                                                 DecodeChunkFrames * channels);
        windowStart = index;
        windowFrames = got > 0 ? static_cast<std::uint64_t>(got) : 0;
        nextFrame = index + windowFrames;
    }

    // Frames the decoder could not deliver (a file shorter than it said) read as silence.
    void readWindow(std::uint64_t index, float& left, float& right) const
    {
        if (index < windowStart || index >= windowStart + windowFrames) {
            left = right = 0.0f;
            return;
        }
        const std::size_t at = static_cast<std::size_t>(index - windowStart) * static_cast<std::size_t>(channels);
        left = window[at];
        right = channels == 1 ? left : window[at + 1];
    }

    std::vector<unsigned char> bytes; // the encoded file; the decoder reads it in place
    VorbisPointer vorbis;
    std::uint64_t frameCount;
    int channels;
    std::vector<float> window;     // decoded frames from windowStart, interleaved
    std::uint64_t windowStart = 0;
    std::uint64_t windowFrames = 0;
    std::uint64_t nextFrame = 0;   // the frame the decoder delivers next without seeking
    float firstLeft = 0.0f;
    float firstRight = 0.0f;
};

} // namespace

bool looksLikeOgg(std::span<const unsigned char> bytes)
{
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::optional<PcmData> decodeVorbis(std::span<const unsigned char> bytes)
{
    VorbisPointer vorbis = open(bytes);
    if (!vorbis) {
        return std::nullopt;
    }
    PcmData pcm;
    pcm.channels = stb_vorbis_get_info(vorbis.get()).channels;
    std::vector<float> chunk(static_cast<std::size_t>(DecodeChunkFrames * pcm.channels));
    for (;;) {
        const int got = stb_vorbis_get_samples_float_interleaved(vorbis.get(), pcm.channels, chunk.data(),
                                                                 static_cast<int>(chunk.size()));
        if (got <= 0) {
            break;
        }
        pcm.samples.insert(pcm.samples.end(), chunk.begin(), chunk.begin() + got * pcm.channels);
    }
    if (pcm.frames() == 0) {
        return std::nullopt;
    }
    return pcm;
}

std::shared_ptr<FrameSource> openVorbisStream(std::vector<unsigned char> bytes)
{
    VorbisPointer vorbis = open(bytes);
    if (!vorbis) {
        return nullptr;
    }
    const std::uint64_t frames = stb_vorbis_stream_length_in_samples(vorbis.get());
    if (frames == 0 || !stb_vorbis_seek_start(vorbis.get())) {
        return nullptr;
    }
    // Moving the vector keeps its buffer where the decoder already points.
    return std::make_shared<VorbisStream>(std::move(bytes), std::move(vorbis), frames);
}

} // namespace platform::audio
