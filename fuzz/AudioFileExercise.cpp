#include "fuzz/AudioFileExercise.h"

#include <algorithm>
#include <vector>

#include "platform/audio/MixerAudio.h"
#include "platform/audio/SourceLoader.h"

namespace fuzzing {
namespace {

// Enough to cross several of the decoders' chunks without making long files slow to fuzz.
constexpr std::uint64_t MaxFramesRead = 1 << 15;
constexpr std::size_t MixBlockFrames = 1024;
constexpr int MixBlocks = 8;
constexpr std::size_t SeekBytes = 8;

void readAll(platform::audio::FrameSource& source)
{
    float left = 0.0f;
    float right = 0.0f;
    const std::uint64_t frames = std::min(source.length(), MaxFramesRead);
    for (std::uint64_t i = 0; i < frames; ++i) {
        source.frame(i, left, right);
    }
}

void readWithJumps(platform::audio::FrameSource& source, Bytes input)
{
    float left = 0.0f;
    float right = 0.0f;
    const std::uint64_t length = source.length();
    readAll(source);
    // Each of the last bytes picks a place to jump to and read a short run from, as a loop, a restart or a
    // channel that was advanced without output do.
    const Bytes tail = input.last(std::min(input.size(), SeekBytes));
    for (const std::uint8_t byte : tail) {
        const std::uint64_t at = length * byte / 256;
        for (std::uint64_t i = at; i < std::min(length, at + MixBlockFrames); ++i) {
            source.frame(i, left, right);
        }
    }
    source.frame(0, left, right);
    source.frame(length - 1, left, right);
}

void mix(const std::string& file)
{
    platform::audio::MixerAudio audio;
    if (!audio.init(4)) {
        return;
    }
    const platform::AudioSound sound = audio.createSound(file);
    const platform::AudioSound stream = audio.createStream(file, true);
    platform::AudioChannel soundChannel;
    platform::AudioChannel streamChannel;
    audio.play(sound, soundChannel);
    audio.play(stream, streamChannel);
    audio.setFrequency(streamChannel, 0.75f * platform::Audio::OutputRate);
    std::vector<float> out(MixBlockFrames * 2);
    for (int block = 0; block < MixBlocks; ++block) {
        audio.render(out.data(), MixBlockFrames);
    }
    audio.skip(MaxFramesRead);
    audio.render(out.data(), MixBlockFrames);
    audio.close();
}

} // namespace

void exerciseAudioFile(Bytes input, const std::string& scratchName)
{
    const std::string file = writeScratch(scratchName, input);
    if (const auto whole = platform::audio::loadSource(file, false)) {
        readAll(*whole);
    }
    if (const auto stream = platform::audio::loadSource(file, true)) {
        readWithJumps(*stream, input);
    }
    mix(file);
}

} // namespace fuzzing
