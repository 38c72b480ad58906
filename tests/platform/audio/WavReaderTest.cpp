/*
 * Builds small WAV files in memory, hands them to readWav() and checks the samples, channel count
 * and frame count that come back. Most tests start from a well-formed file and then insert, cut or
 * rename a part of it. Input that cannot be played must give an empty result.
 */
#include "platform/audio/WavReader.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/audio/AudioTestFiles.h"

namespace {

using platform::audio::readWav;

// Returns a view, not a copy, so the string must outlive it.
std::span<const unsigned char> bytesOf(const std::string& text)
{
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

TEST(WavReaderTest, ReadsMonoAndStereoSixteenBit)
{
    const std::string mono = audiotest::wavBytes(1, {0, 16384, -32768, 32767});
    const auto monoPcm = readWav(bytesOf(mono));
    ASSERT_TRUE(monoPcm);
    EXPECT_EQ(monoPcm->channels, 1);
    EXPECT_EQ(monoPcm->frames(), 4u);
    // Samples are divided by 32768, so 16384 gives 0.5 and -32768 gives exactly -1. Dividing by a
    // power of two is exact here, which allows comparison without a tolerance.
    EXPECT_EQ(monoPcm->samples, (std::vector<float>{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}));

    const std::string stereo = audiotest::wavBytes(2, {100, -100, 200, -200, 300, -300});
    const auto stereoPcm = readWav(bytesOf(stereo));
    ASSERT_TRUE(stereoPcm);
    EXPECT_EQ(stereoPcm->channels, 2);
    EXPECT_EQ(stereoPcm->frames(), 3u);
    // Samples stay interleaved: indices 4 and 5 are left and right of the third frame.
    EXPECT_FLOAT_EQ(stereoPcm->samples[4], audiotest::sampleValue(300));
    EXPECT_FLOAT_EQ(stereoPcm->samples[5], audiotest::sampleValue(-300));
}

TEST(WavReaderTest, SkipsOtherChunksWithTheirPadding)
{
    std::string file = audiotest::wavBytes(1, {1000, 2000});
    // An odd-sized chunk between "fmt " and "data" is followed by one pad byte.
    const std::size_t dataAt = file.find("data");
    // The explicit length of 12 keeps the zero bytes in the string, and the split literals stop
    // "abc" from being read as more hex digits.
    file.insert(dataAt, std::string("LIST\x03\x00\x00\x00" "abc" "\x00", 12));
    const auto pcm = readWav(bytesOf(file));
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->frames(), 2u);
    EXPECT_FLOAT_EQ(pcm->samples[1], audiotest::sampleValue(2000));
}

TEST(WavReaderTest, TruncatedDataKeepsTheWholeFramesThere)
{
    std::string file = audiotest::wavBytes(2, {1, 2, 3, 4, 5, 6});
    // Nine of the twelve data bytes remain; at four bytes a frame that is two frames and one stray
    // byte.
    file.resize(file.size() - 3); // half of the last frame's first sample and all of its second
    const auto pcm = readWav(bytesOf(file));
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->frames(), 2u);
}

TEST(WavReaderTest, RefusesWhatItCannotPlay)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"eight-bit", audiotest::wavBytes(1, {1, 2}, 8)},
        {"float format", audiotest::wavBytes(1, {1, 2}, 16, 3)},
        {"three channels", audiotest::wavBytes(3, {1, 2, 3})},
        {"no frames", audiotest::wavBytes(1, {})},
        {"not RIFF", "RIFX\x10\x00\x00\x00WAVEfmt "},
        {"empty", ""},
    };
    for (const Case& row : cases) {
        EXPECT_FALSE(readWav(bytesOf(row.bytes))) << row.what;
    }
    std::string noFormat = audiotest::wavBytes(1, {1, 2});
    // The new name has the same length, so the chunk sizes still hold and the chunk is passed over
    // as an unknown one.
    noFormat.replace(noFormat.find("fmt "), 4, "junk");
    EXPECT_FALSE(readWav(bytesOf(noFormat))) << "data before any format";
}

} // namespace
