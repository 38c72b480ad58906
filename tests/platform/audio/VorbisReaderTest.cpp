#include "platform/audio/VorbisReader.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

#include "platform/audio/MixerAudio.h"
#include "tests/platform/audio/AudioTestFiles.h"

using platform::Audio;
using platform::AudioChannel;
using platform::AudioSound;

namespace {

// Ogg Vorbis files are made at test time with the sound-file library that SDL's sound-server client already
// brings onto the machine, opened by hand so the build needs nothing more. Without it the tests are skipped.
class VorbisEncoder {
public:
    VorbisEncoder()
    {
        // Never closed: the library stays until the tests end, like any other loaded library.
        library = dlopen("libsndfile.so.1", RTLD_NOW | RTLD_LOCAL);
        if (library) {
            open = reinterpret_cast<OpenFunction>(dlsym(library, "sf_open"));
            writeFrames = reinterpret_cast<WriteFunction>(dlsym(library, "sf_writef_float"));
            closeFile = reinterpret_cast<CloseFunction>(dlsym(library, "sf_close"));
        }
    }

    [[nodiscard]] bool available() const { return open && writeFrames && closeFile; }

    // interleaved holds channels samples a frame, in [-1, 1].
    bool write(const std::string& path, int channels, const std::vector<float>& interleaved) const
    {
        FileInfo info{};
        info.sampleRate = Audio::OutputRate;
        info.channels = channels;
        info.format = OggContainer | VorbisCodec;
        void* file = open(path.c_str(), WriteMode, &info);
        if (!file) {
            return false;
        }
        const auto frames = static_cast<std::int64_t>(interleaved.size() / static_cast<std::size_t>(channels));
        const bool written = writeFrames(file, interleaved.data(), frames) == frames;
        return closeFile(file) == 0 && written;
    }

private:
    // The library's file description and constants, as it documents them.
    struct FileInfo {
        std::int64_t frames;
        int sampleRate;
        int channels;
        int format;
        int sections;
        int seekable;
    };
    static constexpr int WriteMode = 0x20;
    static constexpr int OggContainer = 0x200000;
    static constexpr int VorbisCodec = 0x0060;
    using OpenFunction = void* (*)(const char*, int, FileInfo*);
    using WriteFunction = std::int64_t (*)(void*, const float*, std::int64_t);
    using CloseFunction = int (*)(void*);

    void* library = nullptr;
    OpenFunction open = nullptr;
    WriteFunction writeFrames = nullptr;
    CloseFunction closeFile = nullptr;
};

std::vector<float> tone(std::size_t frames, double hertz, float amplitude)
{
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hertz * i / Audio::OutputRate));
    }
    return samples;
}

double rms(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

std::vector<unsigned char> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class VorbisReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!encoder.available()) {
            GTEST_SKIP() << "no Ogg Vorbis encoder on this machine (libsndfile.so.1)";
        }
    }

    std::string encode(const std::string& name, int channels, const std::vector<float>& interleaved)
    {
        const std::string path = folder.file(name);
        EXPECT_TRUE(encoder.write(path, channels, interleaved));
        return path;
    }

    VorbisEncoder encoder;
    audiotest::TempFolder folder;
};

TEST_F(VorbisReaderTest, DecodesMonoAndStereoToWhatWasEncoded)
{
    constexpr std::size_t Frames = 48000;
    const std::vector<float> left = tone(Frames, 440.0, 0.5f);
    const std::vector<float> right = tone(Frames, 660.0, 0.25f);

    const auto mono = platform::audio::decodeVorbis(readBytes(encode("mono.ogg", 1, left)));
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->channels, 1);
    EXPECT_EQ(mono->frames(), Frames);
    EXPECT_NEAR(rms(mono->samples), rms(left), 0.01);
    // Lossy, but close to the source sample by sample.
    std::vector<float> error(std::min<std::size_t>(mono->samples.size(), Frames));
    for (std::size_t i = 0; i < error.size(); ++i) {
        error[i] = mono->samples[i] - left[i];
    }
    EXPECT_LT(rms(error), 0.02);

    std::vector<float> interleaved;
    for (std::size_t i = 0; i < Frames; ++i) {
        interleaved.push_back(left[i]);
        interleaved.push_back(right[i]);
    }
    const auto stereo = platform::audio::decodeVorbis(readBytes(encode("stereo.ogg", 2, interleaved)));
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->channels, 2);
    EXPECT_EQ(stereo->frames(), Frames);
    std::vector<float> decodedLeft;
    std::vector<float> decodedRight;
    for (std::size_t i = 0; i + 1 < stereo->samples.size(); i += 2) {
        decodedLeft.push_back(stereo->samples[i]);
        decodedRight.push_back(stereo->samples[i + 1]);
    }
    EXPECT_NEAR(rms(decodedLeft), rms(left), 0.01);
    EXPECT_NEAR(rms(decodedRight), rms(right), 0.01);
}

TEST_F(VorbisReaderTest, RefusesWhatIsNoVorbis)
{
    const std::vector<unsigned char> notOgg = {'O', 'g', 'g', 'S', 0, 0, 0, 0, 1, 2, 3};
    EXPECT_FALSE(platform::audio::decodeVorbis(notOgg));
    EXPECT_FALSE(platform::audio::openVorbisStream(notOgg));
    EXPECT_FALSE(platform::audio::decodeVorbis({}));
}

// A stream decodes as it plays, seeking when it loops; what it plays must match the file decoded whole.
TEST_F(VorbisReaderTest, StreamPlaysWhatTheWholeDecodePlays)
{
    constexpr std::size_t Frames = 30000; // not a whole number of decoding chunks
    const std::string path = encode("tone.ogg", 1, tone(Frames, 300.0, 0.5f));

    platform::audio::MixerAudio whole;
    platform::audio::MixerAudio streamed;
    ASSERT_TRUE(whole.init(32));
    ASSERT_TRUE(streamed.init(32));
    const AudioSound sound = whole.createSound(path);
    const AudioSound stream = streamed.createStream(path, true);
    ASSERT_TRUE(sound);
    ASSERT_TRUE(stream);

    std::vector<float> reference(Frames * 2);
    AudioChannel soundChannel;
    ASSERT_TRUE(whole.play(sound, soundChannel));
    whole.render(reference.data(), Frames);

    // Two and a half passes of the loop, rendered in blocks the size the output device asks for.
    std::vector<float> looped(Frames * 5);
    AudioChannel streamChannel;
    ASSERT_TRUE(streamed.play(stream, streamChannel));
    for (std::size_t at = 0; at < Frames * 5 / 2; at += 1024) {
        streamed.render(looped.data() + at * 2, std::min<std::size_t>(1024, Frames * 5 / 2 - at));
    }
    for (std::size_t k = 0; k < Frames * 5 / 2; ++k) {
        ASSERT_NEAR(looped[k * 2], reference[(k % Frames) * 2], 1e-4) << "frame " << k;
    }
    EXPECT_TRUE(streamed.isPlaying(streamChannel));

    // Slowed down, every output frame blends two neighbours, across the decoder's chunk edges too.
    ASSERT_TRUE(whole.play(sound, soundChannel));
    ASSERT_TRUE(streamed.play(stream, streamChannel));
    whole.setFrequency(soundChannel, 0.75f * Audio::OutputRate);
    streamed.setFrequency(streamChannel, 0.75f * Audio::OutputRate);
    whole.render(reference.data(), Frames);
    streamed.render(looped.data(), Frames);
    for (std::size_t i = 0; i < Frames * 2; ++i) {
        ASSERT_NEAR(looped[i], reference[i], 1e-4) << "sample " << i;
    }
}

TEST_F(VorbisReaderTest, StreamEndsOnTimeWhenItDoesNotLoop)
{
    const std::string path = encode("short.ogg", 2, std::vector<float>(4800 * 2, 0.25f));
    platform::audio::MixerAudio audio;
    ASSERT_TRUE(audio.init(32));
    const AudioSound stream = audio.createStream(path, false);
    AudioChannel channel;
    ASSERT_TRUE(audio.play(stream, channel));
    audio.skip(4799);
    EXPECT_TRUE(audio.isPlaying(channel));
    audio.skip(1);
    EXPECT_FALSE(audio.isPlaying(channel));
}

} // namespace
