#include "platform/audio/WavStream.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/WavReader.h"
#include "platform/shared/RawFile.h"

namespace platform::audio {
namespace {

// Enough of the file's start for the chunk headers before the samples, in the files we ship and most others.
constexpr std::size_t FirstHeaderRead = 4096;
// About a tenth of a second of 48 kHz audio per read.
constexpr std::uint64_t BlockFrames = 4096;

class WavStreamSource : public FrameSource {
public:
    WavStreamSource(std::ifstream file, const WavLayout& layout, std::uint64_t frames)
        : file(std::move(file)), layout(layout), frameBytes(static_cast<std::size_t>(layout.channels) * 2),
          frameCount(frames)
    {
    }

    [[nodiscard]] std::uint64_t length() const override { return frameCount; }

    void frame(std::uint64_t index, float& left, float& right) override
    {
        if (index < blockStart || index >= blockStart + blockFrames) {
            readBlock(index);
        }
        if (index >= blockStart + blockFrames) {
            // The file went short since it was opened: silence rather than stale samples.
            left = right = 0.0f;
            return;
        }
        const unsigned char* at = block.data() + (index - blockStart) * frameBytes;
        left = wavSample(at);
        right = layout.channels == 2 ? wavSample(at + 2) : left;
    }

private:
    void readBlock(std::uint64_t first)
    {
        const std::uint64_t frames = std::min(BlockFrames, frameCount - first);
        block.resize(static_cast<std::size_t>(frames) * frameBytes);
        file.clear();
        file.seekg(static_cast<std::streamoff>(layout.dataOffset + first * frameBytes));
        file.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(block.size()));
        blockStart = first;
        blockFrames = static_cast<std::uint64_t>(file.gcount()) / frameBytes;
    }

    std::ifstream file;
    WavLayout layout;
    std::size_t frameBytes;
    std::uint64_t frameCount;
    std::vector<unsigned char> block; // the frames from blockStart on
    std::uint64_t blockStart = 0;
    std::uint64_t blockFrames = 0;
};

class LateWavSound : public FrameSource {
public:
    LateWavSound(std::string path, int channels, std::uint64_t frames)
        : path(std::move(path)), channels(channels), frameCount(frames)
    {
    }

    [[nodiscard]] std::uint64_t length() const override { return frameCount; }

    void prepare() override
    {
        if (read) {
            return;
        }
        read = true;
        std::vector<unsigned char> bytes;
        std::string reason;
        std::optional<PcmData> pcm;
        if (readRawFile(path, bytes, reason)) {
            pcm = readWav(bytes);
        }
        if (pcm && pcm->channels == channels) {
            samples = std::move(pcm->samples);
        }
        // As many frames as the file had when it was opened: what it no longer holds is silence.
        samples.resize(static_cast<std::size_t>(frameCount) * static_cast<std::size_t>(channels), 0.0f);
    }

    void frame(std::uint64_t index, float& left, float& right) override
    {
        prepare();
        if (channels == 1) {
            left = right = samples[index];
            return;
        }
        left = samples[index * 2];
        right = samples[index * 2 + 1];
    }

private:
    std::string path;
    int channels;
    std::uint64_t frameCount;
    bool read = false;
    std::vector<float> samples; // interleaved
};

struct WavFileStart {
    std::ifstream file;
    WavLayout layout;
    std::uint64_t frames = 0;
};

// The layout of a playable WAV file and its whole frames, from the file's start; the file is left open.
std::optional<WavFileStart> readWavStart(const std::string& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        return std::nullopt;
    }
    const auto fileSize = static_cast<std::size_t>(file.tellg());
    std::vector<unsigned char> start;
    WavLayout layout;
    WavLayoutStatus status = WavLayoutStatus::Truncated;
    // The headers are read in growing pieces until the data chunk's header is among them.
    for (std::size_t wanted = FirstHeaderRead; status == WavLayoutStatus::Truncated; wanted *= 2) {
        const std::size_t size = std::min(wanted, fileSize);
        start.resize(size);
        file.seekg(0);
        if (!file.read(reinterpret_cast<char*>(start.data()), static_cast<std::streamsize>(size))) {
            return std::nullopt;
        }
        status = findWavLayout(start, layout);
        if (status == WavLayoutStatus::Truncated && size == fileSize) {
            return std::nullopt;
        }
    }
    if (status != WavLayoutStatus::Found) {
        return std::nullopt;
    }
    // A truncated data chunk keeps the whole frames there.
    const std::size_t available = fileSize - layout.dataOffset;
    const std::size_t size = std::min(layout.declaredSize, available);
    const std::uint64_t frames = size / (static_cast<std::size_t>(layout.channels) * 2);
    if (frames == 0) {
        return std::nullopt;
    }
    return WavFileStart{std::move(file), layout, frames};
}

} // namespace

std::shared_ptr<FrameSource> openWavStream(const std::string& path)
{
    std::optional<WavFileStart> start = readWavStart(path);
    if (!start) {
        return nullptr;
    }
    return std::make_shared<WavStreamSource>(std::move(start->file), start->layout, start->frames);
}

std::shared_ptr<FrameSource> openWavSound(const std::string& path)
{
    const std::optional<WavFileStart> start = readWavStart(path);
    if (!start) {
        return nullptr;
    }
    return std::make_shared<LateWavSound>(path, start->layout.channels, start->frames);
}

} // namespace platform::audio
