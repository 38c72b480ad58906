/*
 * Tests the software mixer without an audio device, by asking it for exact numbers of output
 * frames. The fixture writes small constant or ramp WAV files, loads them as sounds or streams and
 * plays them on channels; render() returns the mixed samples to compare, while skip() only moves
 * time on. Since a test decides how many frames pass, ends, positions and gains can be checked to
 * the frame. Handles for sounds, channels and groups are also used after release, stop and close,
 * when they must have no effect on what replaced them.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/MixerAudio.h"
#include "tests/platform/audio/AudioTestFiles.h"

using platform::Audio;
using platform::AudioChannel;
using platform::AudioGroup;
using platform::AudioSound;
using platform::audio::MixerAudio;

namespace {

constexpr int MaxChannels = 32;
constexpr std::int16_t Half = 16384; // 0.5 as a sample
// Frequencies are given in data frames a second, so a factor times Rate sets the playback speed.
constexpr float Rate = static_cast<float>(Audio::OutputRate);

// The mixer with the program's three groups, driven by frame counts: render() mixes, skip() moves on silently.
class MixerTest : public ::testing::Test {
protected:
    // Music and effects both hang under master, so the gain of a channel in either includes
    // master's volume and mute. The first argument of addGroup is the parent.
    void SetUp() override
    {
        ASSERT_TRUE(audio.init(MaxChannels));
        master = audio.createGroup("Master");
        music = audio.createGroup("Music");
        effects = audio.createGroup("Sound Effects");
        audio.addGroup(master, music);
        audio.addGroup(master, effects);
    }

    AudioSound makeSound(std::size_t frames, std::int16_t value = Half)
    {
        return makeSound(audiotest::constantSamples(frames, value));
    }

    // The running number gives each file its own name, so a later sound does not overwrite the
    // file of an earlier one.
    AudioSound makeSound(const std::vector<std::int16_t>& samples)
    {
        const std::string path = folder.file("sound" + std::to_string(fileCount++) + ".wav");
        audiotest::writeWav(path, 1, samples);
        return audio.createSound(path);
    }

    AudioSound makeStream(std::size_t frames, bool loop, std::int16_t value = Half)
    {
        const std::string path = folder.file("stream" + std::to_string(fileCount++) + ".wav");
        audiotest::writeWav(path, 1, audiotest::constantSamples(frames, value));
        return audio.createStream(path, loop);
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; if the play
    // fails, the test goes on with an empty channel.
    AudioChannel playOrFail(AudioSound sound)
    {
        AudioChannel channel;
        EXPECT_TRUE(audio.play(sound, channel));
        return channel;
    }

    // The output is interleaved stereo: frame k has its left sample at k * 2 and its right one at
    // k * 2 + 1.
    std::vector<float> render(std::size_t frames)
    {
        std::vector<float> out(frames * 2);
        audio.render(out.data(), frames);
        return out;
    }

    // Declared before the mixer and so destroyed after it: the files remain until the mixer is
    // gone.
    audiotest::TempFolder folder;
    MixerAudio audio;
    AudioGroup master;
    AudioGroup music;
    AudioGroup effects;
    int fileCount = 0;
};

struct EndCase {
    float factor;
    std::uint64_t framesPlaying; // output frames after which the one-second sound still plays; one more ends it
};

void PrintTo(const EndCase& row, std::ostream* out)
{
    *out << "factor " << row.factor;
}

class MixerEndTest : public MixerTest, public ::testing::WithParamInterface<EndCase> {};

// Mixing and skipping keep the same time, and the end moves with the frequency factor.
TEST_P(MixerEndTest, OneSecondSoundEndsAfterFramesOverFactor)
{
    const EndCase row = GetParam();
    const AudioSound sound = makeSound(Audio::OutputRate);
    // The same sound is played twice, once mixed and once skipped, and both must end on the same
    // frame.
    for (const bool mixing : {true, false}) {
        SCOPED_TRACE(mixing ? "mixed" : "skipped");
        const AudioChannel channel = playOrFail(sound);
        audio.setFrequency(channel, row.factor * Rate);
        auto advance = [&](std::uint64_t frames) {
            if (mixing) {
                render(frames);
            } else {
                audio.skip(frames);
            }
        };
        advance(row.framesPlaying);
        EXPECT_TRUE(audio.isPlaying(channel));
        advance(1);
        EXPECT_FALSE(audio.isPlaying(channel));
        EXPECT_EQ(audio.channelsPlaying(), 0);
    }
}

// A sound of 48000 frames lasts 48000 / factor output frames. At 2 that is 24000, so it still
// plays after 23999. At 1.1 it is 43636.4: after 43636 frames the position is 47999.6, and one
// more frame passes the end.
INSTANTIATE_TEST_SUITE_P(Factors, MixerEndTest,
                         ::testing::Values(EndCase{1.0f, 47999}, EndCase{2.0f, 23999}, EndCase{0.5f, 95999},
                                           EndCase{1.1f, 43636}));

TEST_F(MixerTest, FrequencyIsDataFramesASecondWhateverTheFileRate)
{
    const std::string path = folder.file("slow.wav");
    // The header says 22050, but the sound still starts at a frequency of Rate and moves one data
    // frame for each output frame.
    audiotest::writeBytes(path, audiotest::wavBytes(1, audiotest::constantSamples(48000, Half), 16, 1, 22050));
    const AudioSound sound = audio.createSound(path);
    const AudioChannel channel = playOrFail(sound);
    EXPECT_FLOAT_EQ(audio.describe(channel)->frequency, Rate);
    audio.skip(1000);
    EXPECT_DOUBLE_EQ(audio.describe(channel)->position, 1000.0);

    audio.setFrequency(channel, 1.1f * Rate);
    EXPECT_FLOAT_EQ(audio.describe(channel)->frequency, 52800.0f);
    audio.skip(1000);
    // 1000 frames at factor 1 and 1000 at 1.1 make 2100; the tolerance allows for 1.1 not being
    // exact as a float.
    EXPECT_NEAR(audio.describe(channel)->position, 2100.0, 1e-3);
}

// After 12000 of 48000 frames, 36000 are left. At double speed they take 18000 output frames, so
// the sound plays at 17999 and is over one frame later.
TEST_F(MixerTest, RepitchWhilePlayingMovesTheEnd)
{
    const AudioChannel channel = playOrFail(makeSound(Audio::OutputRate));
    audio.skip(12000); // a quarter second at factor 1
    audio.setFrequency(channel, 2.0f * Rate);
    audio.skip(17999);
    EXPECT_TRUE(audio.isPlaying(channel));
    audio.skip(1);
    EXPECT_FALSE(audio.isPlaying(channel));
}

TEST_F(MixerTest, SlowPlaybackInterpolatesBetweenFrames)
{
    std::vector<std::int16_t> ramp;
    for (std::int16_t i = 0; i < 16; ++i) {
        ramp.push_back(static_cast<std::int16_t>(i * 1000));
    }
    const AudioChannel channel = playOrFail(makeSound(ramp));
    audio.setFrequency(channel, 0.5f * Rate);
    // At half speed, each output frame moves half a data frame, so values rise by 500: frame 3
    // lies at position 1.5, between 1000 and 2000, and gives 1500. Twenty frames reach only
    // position 9.5, well before the end of the ramp.
    const std::vector<float> out = render(20);
    for (std::size_t k = 0; k < 20; ++k) {
        const float expected = static_cast<float>(k) * 500.0f / 32768.0f;
        EXPECT_NEAR(out[k * 2], expected, 1e-6) << "frame " << k;
        EXPECT_NEAR(out[k * 2 + 1], expected, 1e-6) << "frame " << k;
    }
}

struct GainCase {
    float channelVolume;
    float effectsVolume;
    float musicVolume;
    float masterVolume;
    bool masterMuted;
    // Sample value after the gain: 0.8 * 0.5 * 0.5 on a sample of 0.5 gives 0.1.
    float expected; // of a 0.5 sample
};

void PrintTo(const GainCase& row, std::ostream* out)
{
    *out << "channel " << row.channelVolume << ", effects " << row.effectsVolume << ", music " << row.musicVolume
         << ", master " << row.masterVolume << (row.masterMuted ? " muted" : "");
}

class MixerGainTest : public MixerTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(MixerGainTest, EffectChannelGainIsChannelTimesGroupTimesMaster)
{
    const GainCase row = GetParam();
    const AudioChannel channel = playOrFail(makeSound(4800));
    audio.setGroup(channel, effects);
    audio.setVolume(channel, row.channelVolume);
    audio.setGroupVolume(effects, row.effectsVolume);
    // The channel is in effects, so the music volume must not change the result.
    audio.setGroupVolume(music, row.musicVolume);
    audio.setGroupVolume(master, row.masterVolume);
    audio.setGroupMute(master, row.masterMuted);

    const std::vector<float> out = render(64);
    for (float sample : out) {
        ASSERT_NEAR(sample, row.expected, 1e-6);
    }
    // The expected value already contains the 0.5 of the sample, so doubling it gives the gain
    // alone.
    EXPECT_NEAR(audio.describe(channel)->gain, row.expected * 2.0f, 1e-6);
}

// Volumes are clamped one by one before they are multiplied. The row with effects at 2 and master
// at 0.5 shows it: effects counts as 1 and the sample comes out at 0.25, where clamping only the
// product would give 0.5.
INSTANTIATE_TEST_SUITE_P(Volumes, MixerGainTest,
                         ::testing::Values(GainCase{1.0f, 1.0f, 1.0f, 1.0f, false, 0.5f},
                                           GainCase{0.8f, 0.5f, 1.0f, 0.5f, false, 0.1f},
                                           GainCase{1.0f, 1.0f, 0.0f, 1.0f, false, 0.5f}, // another group
                                           GainCase{1.0f, 1.0f, 1.0f, 1.0f, true, 0.0f},
                                           GainCase{0.8f, 0.5f, 1.0f, 0.5f, true, 0.0f},
                                           GainCase{1.5f, 1.0f, 1.0f, 1.0f, false, 0.5f},  // clamped to 1
                                           GainCase{-0.5f, 1.0f, 1.0f, 1.0f, false, 0.0f}, // clamped to 0
                                           GainCase{1.0f, 2.0f, 1.0f, 0.5f, false, 0.25f},
                                           GainCase{1.0f, -1.0f, 1.0f, 1.0f, false, 0.0f}));

// The mute is set on the parent alone and must reach channels through their groups; a channel
// without a group is not below master and keeps its gain of 1.
TEST_F(MixerTest, MasterMuteReachesBothGroupsButNotAnUngroupedChannel)
{
    const AudioSound sound = makeSound(48000);
    const AudioChannel inMusic = playOrFail(sound);
    audio.setGroup(inMusic, music);
    const AudioChannel inEffects = playOrFail(sound);
    audio.setGroup(inEffects, effects);
    const AudioChannel ungrouped = playOrFail(sound);

    audio.setGroupMute(master, true);
    EXPECT_TRUE(audio.isGroupMuted(master));
    EXPECT_FLOAT_EQ(audio.describe(inMusic)->gain, 0.0f);
    EXPECT_FLOAT_EQ(audio.describe(inEffects)->gain, 0.0f);
    EXPECT_FLOAT_EQ(audio.describe(ungrouped)->gain, 1.0f);

    // Muted channels keep time.
    audio.skip(47999);
    EXPECT_TRUE(audio.isPlaying(inMusic));
    // The 48000th frame ends the sound on time although it was silent throughout.
    render(1);
    EXPECT_FALSE(audio.isPlaying(inMusic));

    // The mute also holds for channels started under it, until it is lifted.
    const AudioChannel later = playOrFail(sound);
    audio.setGroup(later, effects);
    EXPECT_FLOAT_EQ(audio.describe(later)->gain, 0.0f);
    audio.setGroupMute(master, false);
    EXPECT_FLOAT_EQ(audio.describe(later)->gain, 1.0f);
}

TEST_F(MixerTest, GroupVolumeStartsAtOneAndClamps)
{
    EXPECT_FLOAT_EQ(audio.groupVolume(music), 1.0f);
    audio.setGroupVolume(music, 0.3f);
    EXPECT_FLOAT_EQ(audio.groupVolume(music), 0.3f);
    audio.setGroupVolume(music, 1.7f);
    EXPECT_FLOAT_EQ(audio.groupVolume(music), 1.0f);
    audio.setGroupVolume(music, -3.0f);
    EXPECT_FLOAT_EQ(audio.groupVolume(music), 0.0f);
    // Changing one group leaves its sibling alone.
    EXPECT_FLOAT_EQ(audio.groupVolume(effects), 1.0f);
}

TEST_F(MixerTest, NestingThatWouldLoopIsRefused)
{
    // Master is already the parent of music, so putting it under music, or music under itself,
    // would make a circle. The gain of 0.5 at the end shows that music still hangs under master
    // and that the gain can still be worked out.
    audio.addGroup(music, master);
    audio.addGroup(music, music);
    const AudioChannel channel = playOrFail(makeSound(4800));
    audio.setGroup(channel, music);
    audio.setGroupVolume(master, 0.5f);
    EXPECT_FLOAT_EQ(audio.describe(channel)->gain, 0.5f);
}

TEST_F(MixerTest, PanFadesTheFarSide)
{
    struct PanCase {
        float pan;
        float left;
        float right;
    };
    for (const PanCase row : {PanCase{0.0f, 0.5f, 0.5f}, PanCase{-1.0f, 0.5f, 0.0f}, PanCase{0.5f, 0.25f, 0.5f},
                              PanCase{3.0f, 0.0f, 0.5f}}) {
        SCOPED_TRACE(row.pan);
        AudioChannel channel = playOrFail(makeSound(4800));
        audio.setPan(channel, row.pan);
        const std::vector<float> out = render(4);
        // Indexes 6 and 7 are the left and right samples of the fourth frame, the last one
        // rendered.
        EXPECT_NEAR(out[6], row.left, 1e-6);
        EXPECT_NEAR(out[7], row.right, 1e-6);
        // Otherwise this sound would be added to the mix of the next case.
        audio.stop(channel);
    }
}

TEST_F(MixerTest, PlayBeyondTheChannelLimitIsSkipped)
{
    const AudioSound sound = makeSound(48000);
    AudioChannel first;
    ASSERT_TRUE(audio.play(sound, first));
    // Starts at 1 because the first channel is already playing.
    for (int i = 1; i < MaxChannels; ++i) {
        playOrFail(sound);
    }
    EXPECT_EQ(audio.channelsPlaying(), MaxChannels);

    // Starts as a copy of a live handle, to show that a refused play does not write to its output
    // argument.
    AudioChannel kept = first;
    EXPECT_FALSE(audio.play(sound, kept));
    EXPECT_EQ(kept, first);
    EXPECT_EQ(audio.channelsPlaying(), MaxChannels);

    // Stopping a channel frees its place at once: the next play succeeds with no update between.
    audio.stop(first);
    AudioChannel next;
    EXPECT_TRUE(audio.play(sound, next));
    EXPECT_EQ(audio.channelsPlaying(), MaxChannels);
}

TEST_F(MixerTest, StaleChannelHandleTouchesNothingInItsReusedSlot)
{
    const AudioChannel ended = playOrFail(makeSound(10));
    render(10);
    EXPECT_FALSE(audio.isPlaying(ended));
    audio.update();

    const AudioChannel current = playOrFail(makeSound(48000));
    // The test proves something only if the slot is really reused, so that is asserted first. The
    // handles must still differ, which is what lets the mixer tell the old one from the new.
    ASSERT_EQ(current.slot, ended.slot);
    ASSERT_NE(current, ended);
    audio.stop(ended);
    audio.setVolume(ended, 0.0f);
    audio.setPan(ended, -1.0f);
    audio.setFrequency(ended, 1000.0f);
    audio.setGroup(ended, music);
    EXPECT_FALSE(audio.isPlaying(ended));
    EXPECT_FALSE(audio.describe(ended).has_value());

    ASSERT_TRUE(audio.isPlaying(current));
    const auto info = audio.describe(current);
    // The calls through the old handle passed other values than these defaults, so a write that
    // got through would show here.
    EXPECT_FLOAT_EQ(info->volume, 1.0f);
    EXPECT_FLOAT_EQ(info->pan, 0.0f);
    EXPECT_FLOAT_EQ(info->frequency, Rate);
    EXPECT_FALSE(info->group);

    // A stopped channel's handle goes stale the same way.
    audio.stop(current);
    const AudioChannel after = playOrFail(makeSound(48000));
    ASSERT_EQ(after.slot, current.slot);
    // This handle names the slot that now belongs to the new channel, so the stop must do nothing.
    audio.stop(current);
    EXPECT_TRUE(audio.isPlaying(after));
}

TEST_F(MixerTest, ReleasedSoundPlaysOnToItsEnd)
{
    const AudioSound sound = makeSound(4800);
    const AudioChannel channel = playOrFail(sound);
    // Releasing a sound bars new plays, but a channel already playing keeps its data until the
    // end. The update that follows must not take it away either.
    audio.releaseSound(sound);
    audio.update();

    EXPECT_TRUE(audio.isPlaying(channel));
    const std::vector<float> out = render(4799);
    EXPECT_FLOAT_EQ(out.back(), 0.5f);
    EXPECT_TRUE(audio.isPlaying(channel));
    // Frame 4800 is the last one, so the channel ends here and not at the release.
    render(1);
    EXPECT_FALSE(audio.isPlaying(channel));
    audio.update();

    AudioChannel untouched;
    EXPECT_FALSE(audio.play(sound, untouched));
    EXPECT_FALSE(untouched);
}

// A stream that plays once can be left to finish after its release. A looping one has no end to
// reach, so its channel stops at the release itself.
TEST_F(MixerTest, ReleasedStreamPlaysOnUnlessItLoops)
{
    const AudioSound once = makeStream(4800, false);
    const AudioSound looping = makeStream(4800, true);
    const AudioChannel onceChannel = playOrFail(once);
    const AudioChannel loopChannel = playOrFail(looping);
    audio.releaseSound(once);
    audio.releaseSound(looping);
    EXPECT_TRUE(audio.isPlaying(onceChannel));
    EXPECT_FALSE(audio.isPlaying(loopChannel));
    audio.skip(4800);
    EXPECT_FALSE(audio.isPlaying(onceChannel));
}

TEST_F(MixerTest, StreamPlaysOnOneChannelAtATime)
{
    const AudioSound stream = makeStream(48000, false);
    const AudioChannel first = playOrFail(stream);
    audio.skip(1000);
    // Playing a stream again takes it from its first channel and starts from position 0 instead of
    // going on from 1000.
    const AudioChannel second = playOrFail(stream);
    EXPECT_FALSE(audio.isPlaying(first));
    EXPECT_TRUE(audio.isPlaying(second));
    EXPECT_DOUBLE_EQ(audio.describe(second)->position, 0.0);
    EXPECT_EQ(audio.channelsPlaying(), 1);

    // A sound is not limited so.
    const AudioSound sound = makeSound(48000);
    const AudioChannel a = playOrFail(sound);
    const AudioChannel b = playOrFail(sound);
    EXPECT_TRUE(audio.isPlaying(a));
    EXPECT_TRUE(audio.isPlaying(b));
    // One channel for the stream and two for the sound.
    EXPECT_EQ(audio.channelsPlaying(), 3);
}

TEST_F(MixerTest, LoopingStreamPlaysUntilStopped)
{
    const AudioChannel looping = playOrFail(makeStream(100, true));
    const AudioChannel once = playOrFail(makeStream(100, false));
    // Goes round the loop of 100 frames ten thousand times in one call; the stream that does not
    // loop ends on the way.
    audio.skip(1'000'000);
    render(1000);
    EXPECT_TRUE(audio.isPlaying(looping));
    EXPECT_FALSE(audio.isPlaying(once));

    audio.stop(looping);
    EXPECT_FALSE(audio.isPlaying(looping));
    EXPECT_EQ(audio.channelsPlaying(), 0);
}

TEST_F(MixerTest, LoopBlendsItsLastFrameIntoItsFirst)
{
    const std::string path = folder.file("four.wav");
    audiotest::writeWav(path, 1, {1000, 2000, 3000, 4000});
    const AudioChannel channel = playOrFail(audio.createStream(path, true));
    audio.setFrequency(channel, 0.5f * Rate);
    // Four data frames at half speed make eight output frames a round, so sixteen cover the loop
    // twice.
    const std::vector<float> out = render(16);
    // The last value is position 3.5, halfway between the final 4000 and the first 1000 of the
    // next round: 2500. The ninth frame is back at 1000.
    const float expected[] = {1000, 1500, 2000, 2500, 3000, 3500, 4000, 2500};
    for (std::size_t k = 0; k < 16; ++k) {
        EXPECT_NEAR(out[k * 2], expected[k % 8] / 32768.0f, 1e-6) << "frame " << k;
    }
}

TEST_F(MixerTest, NothingIsMadeBeforeInitOrAfterClose)
{
    // A second mixer without init, which must answer with empty handles.
    MixerAudio idle;
    const std::string path = folder.file("any.wav");
    audiotest::writeWav(path, 1, audiotest::constantSamples(100, Half));
    EXPECT_FALSE(idle.createSound(path));
    EXPECT_FALSE(idle.createGroup("Master"));

    const AudioSound sound = audio.createSound(path);
    const AudioChannel channel = playOrFail(sound);
    // Closing ends the playing channel too, not only the making of new sounds.
    audio.close();
    EXPECT_FALSE(audio.isPlaying(channel));
    EXPECT_EQ(audio.channelsPlaying(), 0);
    EXPECT_FALSE(audio.createSound(path));
    ASSERT_TRUE(audio.init(MaxChannels));
    // A mixer that is already running refuses a second init.
    EXPECT_FALSE(audio.init(MaxChannels));

    // Handles from before the close stay stale after a new start.
    const AudioSound fresh = audio.createSound(path);
    const AudioGroup group = audio.createGroup("Master");
    AudioChannel none;
    EXPECT_FALSE(audio.play(sound, none));
    // The master handle dates from before the close; the new group must keep its volume of 1 even
    // if it took the old one's place.
    audio.setGroupVolume(master, 0.25f);
    EXPECT_FLOAT_EQ(audio.groupVolume(group), 1.0f);
    EXPECT_TRUE(audio.play(fresh, none));
}

// A missing file and one with unusable content both give an empty handle, for sounds as well as
// streams, so callers can test the handle itself.
TEST_F(MixerTest, UnreadableFilesMakeNoSound)
{
    const std::string garbage = folder.file("garbage.ogg");
    audiotest::writeBytes(garbage, "not audio at all");
    EXPECT_FALSE(audio.createSound(folder.file("missing.wav")));
    EXPECT_FALSE(audio.createStream(folder.file("missing.ogg"), true));
    EXPECT_FALSE(audio.createSound(garbage));
    EXPECT_FALSE(audio.createStream(garbage, false));
}

} // namespace
