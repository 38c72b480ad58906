#include "platform/audio/VorbisReader.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace platform::audio {
namespace {

constexpr int MaxChannels = 2;
constexpr int DecodeChunkFrames = 1024;
// A sound decoded whole stops here: ten minutes at the output rate. A damaged file can make the decoder
// deliver far more frames than its size suggests.
constexpr std::size_t MaxWholeFrames = std::size_t{10} * 60 * 48000;

// The decoder reads the file from memory through these callbacks: files are read whole by the loader, so no
// file access happens while a stream plays.
struct MemoryFile {
    std::span<const unsigned char> bytes;
    std::size_t at = 0;
};

std::size_t readMemory(void* out, std::size_t size, std::size_t count, void* source)
{
    auto& file = *static_cast<MemoryFile*>(source);
    if (size == 0) {
        return 0;
    }
    const std::size_t items = std::min(count, (file.bytes.size() - file.at) / size);
    std::memcpy(out, file.bytes.data() + file.at, items * size);
    file.at += items * size;
    return items;
}

int seekMemory(void* source, ogg_int64_t offset, int whence)
{
    auto& file = *static_cast<MemoryFile*>(source);
    ogg_int64_t base = 0;
    switch (whence) {
    case SEEK_SET:
        break;
    case SEEK_CUR:
        base = static_cast<ogg_int64_t>(file.at);
        break;
    case SEEK_END:
        base = static_cast<ogg_int64_t>(file.bytes.size());
        break;
    default:
        return -1;
    }
    if (offset < -base || offset > static_cast<ogg_int64_t>(file.bytes.size()) - base) {
        return -1;
    }
    file.at = static_cast<std::size_t>(base + offset);
    return 0;
}

long tellMemory(void* source)
{
    return static_cast<long>(static_cast<MemoryFile*>(source)->at);
}

// An open decoder over bytes that outlive it. It stays where it was made: the library keeps its address.
class VorbisDecoder {
public:
    explicit VorbisDecoder(std::span<const unsigned char> bytes) : file{bytes}
    {
        const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
        // On failure the library has already released what it took.
        opened = !bytes.empty() && ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) == 0;
        if (opened) {
            const vorbis_info* info = ov_info(&vorbis, -1);
            channelCount = info ? info->channels : 0;
        }
    }
    ~VorbisDecoder()
    {
        if (opened) {
            ov_clear(&vorbis);
        }
    }
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    // Opened, with one or two channels.
    [[nodiscard]] bool usable() const { return opened && channelCount >= 1 && channelCount <= MaxChannels; }
    [[nodiscard]] int channels() const { return channelCount; }
    [[nodiscard]] bool seekable() { return ov_seekable(&vorbis) != 0; }
    // Frames in the file; 0 when it does not tell.
    [[nodiscard]] std::uint64_t length()
    {
        const ogg_int64_t total = ov_pcm_total(&vorbis, -1);
        return total > 0 ? static_cast<std::uint64_t>(total) : 0;
    }
    [[nodiscard]] bool seek(std::uint64_t frame) { return ov_pcm_seek(&vorbis, static_cast<ogg_int64_t>(frame)) == 0; }

    // Up to frames frames appended to out, interleaved; fewer (or none) at the end of the file or at damage
    // the decoder cannot get past. A section of another channel count ends the decode too.
    std::size_t decode(std::vector<float>& out, int frames)
    {
        std::size_t got = 0;
        while (got < static_cast<std::size_t>(frames)) {
            float** planes = nullptr;
            int section = 0;
            const long read = ov_read_float(&vorbis, &planes, frames - static_cast<int>(got), &section);
            if (read == OV_HOLE) {
                continue; // a gap in the data: the decoder goes on after it
            }
            if (read <= 0) {
                break;
            }
            const vorbis_info* info = ov_info(&vorbis, section);
            if (!info || info->channels != channelCount) {
                break;
            }
            for (long i = 0; i < read; ++i) {
                for (int c = 0; c < channelCount; ++c) {
                    out.push_back(planes[c][i]);
                }
            }
            got += static_cast<std::size_t>(read);
        }
        return got;
    }

private:
    MemoryFile file;
    OggVorbis_File vorbis{};
    bool opened = false;
    int channelCount = 0;
};

// Decodes as it is read, one chunk ahead; jumps by seeking when a read is not the next frame in order (a loop
// back to the start, a restart, a channel advanced without output).
class VorbisStream : public FrameSource {
public:
    VorbisStream(std::vector<unsigned char> encoded, std::unique_ptr<VorbisDecoder> opened, std::uint64_t frames)
        : bytes(std::move(encoded)), decoder(std::move(opened)), frameCount(frames), channels(decoder->channels())
    {
        window.reserve(static_cast<std::size_t>(DecodeChunkFrames * MaxChannels));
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
        windowStart = index;
        windowFrames = 0;
        window.clear();
        if (index != nextFrame && !decoder->seek(index)) {
            nextFrame = UnknownFrame;
            return;
        }
        windowFrames = decoder->decode(window, DecodeChunkFrames);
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

    static constexpr std::uint64_t UnknownFrame = ~std::uint64_t{0};

    std::vector<unsigned char> bytes; // the encoded file; the decoder reads it in place
    std::unique_ptr<VorbisDecoder> decoder;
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
    VorbisDecoder decoder(bytes);
    if (!decoder.usable()) {
        return std::nullopt;
    }
    PcmData pcm;
    pcm.channels = decoder.channels();
    while (pcm.frames() < MaxWholeFrames && decoder.decode(pcm.samples, DecodeChunkFrames) > 0) {
    }
    if (pcm.frames() == 0) {
        return std::nullopt;
    }
    return pcm;
}

std::shared_ptr<FrameSource> openVorbisStream(std::vector<unsigned char> bytes)
{
    // Moving the vector keeps its buffer where the decoder points.
    auto decoder = std::make_unique<VorbisDecoder>(bytes);
    if (!decoder->usable() || !decoder->seekable()) {
        return nullptr;
    }
    const std::uint64_t frames = decoder->length();
    if (frames == 0) {
        return nullptr;
    }
    return std::make_shared<VorbisStream>(std::move(bytes), std::move(decoder), frames);
}

} // namespace platform::audio
