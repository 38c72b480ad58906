#include "platform/audio/WavStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/WavReader.h"
#include "tests/platform/audio/AudioTestFiles.h"

namespace {

using platform::audio::openWavSound;
using platform::audio::openWavStream;

using Opener = std::shared_ptr<platform::audio::FrameSource> (*)(const std::string&);
const struct {
    const char* name;
    Opener open;
} Openers[] = {{"stream", &openWavStream}, {"sound", &openWavSound}};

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

// A stream, and a sound read when it first plays, read frame for frame what reading the whole file gives: in
// order, backwards and by jumps across a stream's reads from the file, in mono and stereo, with a large chunk
// before the samples and with the last frame cut short.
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
    for (const auto& opener : Openers) {
        for (const auto& row : cases) {
            const std::string path = folder.file(std::string(row.what) + ".wav");
            audiotest::writeBytes(path, row.bytes);
            const auto whole = platform::audio::readWav(bytesOf(row.bytes));
            ASSERT_TRUE(whole) << row.what;
            const auto stream = opener.open(path);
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
                ASSERT_EQ(left, wantLeft) << opener.name << ", " << row.what << " frame " << index;
                ASSERT_EQ(right, wantRight) << opener.name << ", " << row.what << " frame " << index;
            }
        }
    }
}

// A sound's samples are read when it is about to play: what its file lost since it was opened plays as
// silence, and a file gone altogether leaves the whole sound silent.
TEST(WavStreamTest, ASoundReadsItsFileWhenItFirstPlays)
{
    audiotest::TempFolder folder;
    const std::vector<std::int16_t> samples(1'000, 16384);
    const std::string bytes = audiotest::wavBytes(1, samples);
    const std::string shortened = folder.file("shortened.wav");
    const std::string removed = folder.file("removed.wav");
    audiotest::writeBytes(shortened, bytes);
    audiotest::writeBytes(removed, bytes);
    const auto cut = openWavSound(shortened);
    const auto gone = openWavSound(removed);
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(gone, nullptr);
    audiotest::writeBytes(shortened, bytes.substr(0, bytes.size() - 2 * 400));
    std::remove(removed.c_str());
    cut->prepare();
    gone->prepare();
    ASSERT_EQ(cut->length(), 1'000u);
    float left = 0, right = 0;
    cut->frame(599, left, right);
    EXPECT_EQ(left, 0.5f);
    cut->frame(600, left, right);
    EXPECT_EQ(left, 0.0f);
    gone->frame(0, left, right);
    EXPECT_EQ(left, 0.0f);
    EXPECT_EQ(right, 0.0f);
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
    for (const auto& opener : Openers) {
        for (const auto& row : cases) {
            const std::string path = folder.file(std::string(row.what) + ".wav");
            audiotest::writeBytes(path, row.bytes);
            EXPECT_EQ(opener.open(path), nullptr) << opener.name << ", " << row.what;
        }
        EXPECT_EQ(opener.open(folder.file("missing.wav")), nullptr) << opener.name;
    }
}

} // namespace
