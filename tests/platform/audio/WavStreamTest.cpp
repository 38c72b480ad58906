#include "platform/audio/WavStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/WavReader.h"
#include "tests/platform/audio/AudioTestFiles.h"

namespace {

using platform::audio::openWavStream;

std::span<const unsigned char> bytesOf(const std::string& text)
{
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// Long enough for several reads from the file, with samples that tell every frame apart.
std::vector<std::int16_t> rampSamples(std::size_t count)
{
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<std::int16_t>(static_cast<int>(i * 7 % 65536) - 32768);
    }
    return samples;
}

// A stream reads, frame for frame, what reading the whole file gives: in order, backwards and by jumps
// across its reads from the file, in mono and stereo, with a large chunk before the samples and with the
// last frame cut short.
TEST(WavStreamTest, ReadsTheSameFramesAsTheWholeFile)
{
    audiotest::TempFolder folder;
    std::string stereo = audiotest::wavBytes(2, rampSamples(2 * 10'000));
    std::string withList = stereo;
    withList.insert(withList.find("data"), "LIST" + std::string("\x10\x27\x00\x00", 4) + std::string(10'000, 'x'));
    std::string cut = audiotest::wavBytes(1, rampSamples(9'001));
    cut.resize(cut.size() - 1);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {{"stereo", stereo}, {"a large chunk first", withList}, {"mono, cut short", cut}};
    for (const auto& row : cases) {
        const std::string path = folder.file(std::string(row.what) + ".wav");
        audiotest::writeBytes(path, row.bytes);
        const auto whole = platform::audio::readWav(bytesOf(row.bytes));
        ASSERT_TRUE(whole) << row.what;
        const auto stream = openWavStream(path);
        ASSERT_NE(stream, nullptr) << row.what;
        ASSERT_EQ(stream->length(), whole->frames()) << row.what;
        platform::audio::PcmSource reference(*whole);
        std::vector<std::uint64_t> order;
        for (std::uint64_t i = 0; i < stream->length(); ++i) {
            order.push_back(i);
        }
        for (std::uint64_t i = stream->length(); i-- > 0;) {
            order.push_back(i);
        }
        for (std::uint64_t i = 0; i < stream->length(); i += 3001) {
            order.push_back(stream->length() - 1 - i);
            order.push_back(i);
        }
        for (std::uint64_t index : order) {
            float left = 0, right = 0, wantLeft = 0, wantRight = 0;
            stream->frame(index, left, right);
            reference.frame(index, wantLeft, wantRight);
            ASSERT_EQ(left, wantLeft) << row.what << " frame " << index;
            ASSERT_EQ(right, wantRight) << row.what << " frame " << index;
        }
    }
}

TEST(WavStreamTest, OpensNothingThatIsNoPlayableWavFile)
{
    audiotest::TempFolder folder;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"eight-bit", audiotest::wavBytes(1, {1, 2}, 8)},
        {"no frames", audiotest::wavBytes(1, {})},
        {"headers only", audiotest::wavBytes(1, {1, 2}).substr(0, 30)},
        {"not RIFF", "RIFX\x10\x00\x00\x00WAVEfmt "},
    };
    for (const auto& row : cases) {
        const std::string path = folder.file(std::string(row.what) + ".wav");
        audiotest::writeBytes(path, row.bytes);
        EXPECT_EQ(openWavStream(path), nullptr) << row.what;
    }
    EXPECT_EQ(openWavStream(folder.file("missing.wav")), nullptr);
}

} // namespace
