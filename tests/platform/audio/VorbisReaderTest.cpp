/*
 * Encodes generated tones to Ogg Vorbis and checks the two ways of reading them back: decoding the
 * whole file at once, and a stream that decodes while it plays. Some tests compare decoded samples
 * with the source; others run both ways through a mixer and compare the rendered output. Refused
 * and damaged input goes directly to the decoder functions as bytes in memory. The fixture's
 * encode() writes the encoded file to a temporary folder and returns its path, which the mixers or
 * readBytes() then open.
 */
#include "platform/audio/VorbisReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/MixerAudio.h"
#include "tests/platform/audio/AudioTestFiles.h"
#include "tests/support/VorbisEncoding.h"

using platform::Audio;
using platform::AudioChannel;
using platform::AudioSound;

namespace {

// Root mean square, a measure of level that ignores the sign of the samples. An empty vector gives
// 0/0, which is not a number and so fails the comparisons made with it.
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
    // Stream buffer iterators take raw bytes without skipping white space. A file that cannot be
    // opened gives an empty vector, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class VorbisReaderTest : public ::testing::Test {
protected:
    std::string encode(const std::string& name, int channels, const std::vector<float>& interleaved)
    {
        const std::string path = folder.file(name);
        const std::string bytes = testsupport::vorbisBytes(channels, interleaved);
        EXPECT_FALSE(bytes.empty());
        audiotest::writeBytes(path, bytes);
        return path;
    }

    audiotest::TempFolder folder;
};

TEST_F(VorbisReaderTest, DecodesMonoAndStereoToWhatWasEncoded)
{
    constexpr std::size_t Frames = 48000;
    const std::vector<float> left = testsupport::sineTone(Frames, 440.0, 0.5f);
    const std::vector<float> right = testsupport::sineTone(Frames, 660.0, 0.25f);

    const auto mono = platform::audio::decodeVorbis(readBytes(encode("mono.ogg", 1, left)));
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->channels, 1);
    EXPECT_EQ(mono->frames(), Frames);
    EXPECT_NEAR(rms(mono->samples), rms(left), 0.01);
    // Lossy, but close to the source sample by sample.
    std::vector<float> error(std::min<std::size_t>(mono->samples.size(), Frames));
    // Equal levels alone would also pass for a shifted or inverted signal; the level of the
    // difference would not. The length is the shorter of the two, since a failed EXPECT on the
    // frame count does not stop the test.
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
    // Testing i + 1 keeps the right-hand read in range even if the decoder returned an odd number
    // of samples.
    for (std::size_t i = 0; i + 1 < stereo->samples.size(); i += 2) {
        decodedLeft.push_back(stereo->samples[i]);
        decodedRight.push_back(stereo->samples[i + 1]);
    }
    EXPECT_NEAR(rms(decodedLeft), rms(left), 0.01);
    EXPECT_NEAR(rms(decodedRight), rms(right), 0.01);
}

TEST_F(VorbisReaderTest, RefusesWhatIsNoVorbis)
{
    // The bytes open with the marker of a real Ogg page, so recognising the first four is not
    // enough to accept the data.
    const std::vector<unsigned char> notOgg = {'O', 'g', 'g', 'S', 0, 0, 0, 0, 1, 2, 3};
    EXPECT_FALSE(platform::audio::decodeVorbis(notOgg));
    EXPECT_FALSE(platform::audio::openVorbisStream(notOgg));
    EXPECT_FALSE(platform::audio::decodeVorbis({}));
}

// A stream decodes as it plays, seeking when it loops; what it plays must match the file decoded whole.
TEST_F(VorbisReaderTest, StreamPlaysWhatTheWholeDecodePlays)
{
    constexpr std::size_t Frames = 30000; // not a whole number of decoding chunks
    const std::string path = encode("tone.ogg", 1, testsupport::sineTone(Frames, 300.0, 0.5f));

    platform::audio::MixerAudio whole;
    platform::audio::MixerAudio streamed;
    ASSERT_TRUE(whole.init(32));
    ASSERT_TRUE(streamed.init(32));
    const AudioSound sound = whole.createSound(path);
    const AudioSound stream = streamed.createStream(path, true);
    ASSERT_TRUE(sound);
    ASSERT_TRUE(stream);

    // The mixer renders stereo even for a mono file, so each frame takes two floats.
    std::vector<float> reference(Frames * 2);
    AudioChannel soundChannel;
    ASSERT_TRUE(whole.play(sound, soundChannel));
    whole.render(reference.data(), Frames);

    // Two and a half passes of the loop, rendered in blocks the size the output device asks for.
    std::vector<float> looped(Frames * 5);
    AudioChannel streamChannel;
    ASSERT_TRUE(streamed.play(stream, streamChannel));
    // The total is 75000 frames: 73 blocks of 1024 and a last one of 248. The loop points at 30000
    // and 60000 fall inside blocks, so the stream has to wrap in the middle of a render call.
    for (std::size_t at = 0; at < Frames * 5 / 2; at += 1024) {
        streamed.render(looped.data() + at * 2, std::min<std::size_t>(1024, Frames * 5 / 2 - at));
    }
    // Frame 30000 must equal frame 0 of the reference again, and frame 74999 must equal frame
    // 14999. Only the left sample is compared, as the source is mono.
    for (std::size_t k = 0; k < Frames * 5 / 2; ++k) {
        ASSERT_NEAR(looped[k * 2], reference[(k % Frames) * 2], 1e-4) << "frame " << k;
    }
    EXPECT_TRUE(streamed.isPlaying(streamChannel));

    // Slowed down, every output frame blends two neighbours, across the decoder's chunk edges too.
    ASSERT_TRUE(whole.play(sound, soundChannel));
    ASSERT_TRUE(streamed.play(stream, streamChannel));
    whole.setFrequency(soundChannel, 0.75f * Audio::OutputRate);
    streamed.setFrequency(streamChannel, 0.75f * Audio::OutputRate);
    // At 0.75 speed, 30000 output frames use up 22500 source frames, so neither side reaches its
    // end or loops here. Output frame 1 lies at source position 0.75, between frames 0 and 1.
    whole.render(reference.data(), Frames);
    streamed.render(looped.data(), Frames);
    for (std::size_t i = 0; i < Frames * 2; ++i) {
        ASSERT_NEAR(looped[i], reference[i], 1e-4) << "sample " << i;
    }
}

TEST_F(VorbisReaderTest, StreamEndsOnTimeWhenItDoesNotLoop)
{
    // 9600 interleaved values make 4800 stereo frames.
    const std::string path = encode("short.ogg", 2, std::vector<float>(4800 * 2, 0.25f));
    platform::audio::MixerAudio audio;
    ASSERT_TRUE(audio.init(32));
    const AudioSound stream = audio.createStream(path, false);
    AudioChannel channel;
    ASSERT_TRUE(audio.play(stream, channel));
    // One frame short of the end the channel must still play, and the next frame must finish it.
    // An end rounded to a decoding block would fail one of the two checks.
    audio.skip(4799);
    EXPECT_TRUE(audio.isPlaying(channel));
    audio.skip(1);
    EXPECT_FALSE(audio.isPlaying(channel));
}

} // namespace

namespace {

// Damaged files once crashed the decoder (a huge allocation from a negative size, a bad free in its clean-up)
// and leaked on every failed open: each must decode to nothing or to what survives, and leave nothing behind.
TEST_F(VorbisReaderTest, DamagedFilesDecodeToNothingOrToWhatSurvives)
{
    std::vector<float> stereo;
    for (const float sample : testsupport::sineTone(20000, 500.0, 0.4f)) {
        stereo.push_back(sample);
        stereo.push_back(sample * 0.5f);
    }
    const std::string good = testsupport::vorbisBytes(2, stereo);
    // Keeps the cuts and flips below inside the file and apart from each other: a third of the
    // size is then at least 1333, well past the flips at 30 and 120.
    ASSERT_GT(good.size(), 4000u);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases{
        {"cut inside the headers", good.substr(0, 200)},
        {"cut half-way", good.substr(0, good.size() / 2)},
        {"cut one byte short", good.substr(0, good.size() - 1)},
    };
    // The first offset falls in the identification header on the first Ogg page, the last two far
    // into the file. Each flip inverts up to 16 bytes.
    for (const std::size_t at : {std::size_t{30}, std::size_t{120}, good.size() / 3, good.size() * 2 / 3}) {
        std::string flipped = good;
        for (std::size_t i = at; i < std::min(flipped.size(), at + 16); ++i) {
            // The operator widens the char to int, so the result is cast back.
            flipped[i] = static_cast<char>(~flipped[i]);
        }
        cases.push_back({"bytes flipped", flipped});
    }
    // The fuzzer's find in the decoder that was compiled into the project before.
    const std::vector<unsigned char> found = readBytes("fuzz/regressions/ogg/huge-allocation-from-negative-size.ogg");
    // The path is relative to the working directory. Without this check a run from elsewhere would
    // test an empty file and pass unnoticed.
    ASSERT_FALSE(found.empty());
    cases.push_back({"a damaged setup header", std::string(found.begin(), found.end())});
    // A refusal and a partial decode both pass; what matters is that the calls return and the
    // length stays bounded.
    for (const Case& c : cases) {
        const std::vector<unsigned char> bytes(c.bytes.begin(), c.bytes.end());
        if (const auto whole = platform::audio::decodeVorbis(bytes)) {
            // The limit is twice the 20000 frames of the undamaged tone.
            EXPECT_LE(whole->frames(), 40000u) << c.what; // never more than a damaged file could hold
        }
        if (const auto stream = platform::audio::openVorbisStream(bytes)) {
            float left = 0.0f;
            float right = 0.0f;
            // Steps forward with gaps, then jumps back to the middle and to the start, so the
            // damaged data is also met when seeking backwards. The values are not checked.
            for (std::uint64_t i = 0; i < stream->length(); i += 7) {
                stream->frame(i, left, right);
            }
            stream->frame(stream->length() / 2, left, right);
            stream->frame(0, left, right);
        }
    }
}

} // namespace
