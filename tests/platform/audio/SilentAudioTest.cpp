/*
 * Plays a one-second sound on the silent audio system and checks that it ends when a hand-moved
 * clock says so. Nothing advances by itself: a test moves the manual clock and then calls
 * update(), which carries the playing channels forward to the new time. The fixture pairs these
 * two steps in runTo(), while play() starts the shared sound at a chosen multiple of its natural
 * speed. The last test repeats the check on the audio and clock owned by a headless bundle.
 */
#include "platform/headless/SilentAudio.h"

#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/ManualClock.h"
#include "tests/platform/audio/AudioTestFiles.h"

using platform::Audio;
using platform::AudioChannel;
using platform::AudioSound;

namespace {

class SilentAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If these three seconds were counted, the first update() would run the one-second sound
        // straight past its end.
        clock.advance(3.0); // time before the start does not count
        ASSERT_TRUE(audio.init(32));
        audiotest::writeWav(path, 1, audiotest::constantSamples(Audio::OutputRate, 16384));
        oneSecond = audio.createSound(path);
        ASSERT_TRUE(oneSecond);
    }

    // EXPECT is used here because ASSERT only works in functions that return void.
    AudioChannel play(float factor)
    {
        AudioChannel channel;
        EXPECT_TRUE(audio.play(oneSecond, channel));
        audio.setFrequency(channel, factor * Audio::OutputRate);
        return channel;
    }

    // Moves the clock to seconds after the start and lets the system catch up.
    void runTo(double seconds)
    {
        // The clock takes a step, not a time, so elapsed remembers the last target: runTo(0.99)
        // and then runTo(1.01) advances by 0.02.
        clock.advance(seconds - elapsed);
        elapsed = seconds;
        audio.update();
    }

    audiotest::TempFolder folder;
    // Members are built in the order declared: folder must precede path, and clock must precede
    // the audio that takes it.
    std::string path = folder.file("second.wav");
    platform::headless::ManualClock clock;
    platform::headless::SilentAudio audio{clock};
    AudioSound oneSecond;
    double elapsed = 0.0;
};

TEST_F(SilentAudioTest, OneSecondSoundEndsOnTheClock)
{
    const AudioChannel channel = play(1.0f);
    runTo(0.99);
    EXPECT_TRUE(audio.isPlaying(channel));
    runTo(1.01);
    EXPECT_FALSE(audio.isPlaying(channel));
}

TEST_F(SilentAudioTest, DoubleFrequencyEndsAtHalfASecond)
{
    const AudioChannel channel = play(2.0f);
    runTo(0.49);
    EXPECT_TRUE(audio.isPlaying(channel));
    runTo(0.51);
    EXPECT_FALSE(audio.isPlaying(channel));
}

TEST_F(SilentAudioTest, RepitchWhilePlayingMovesTheEnd)
{
    const AudioChannel channel = play(1.0f);
    runTo(0.25);
    audio.setFrequency(channel, 2.0f * Audio::OutputRate); // the last 0.75 s of data now take 0.375 s
    // The end is now due at 0.25 + 0.375 = 0.625 s, between the two checks.
    runTo(0.62);
    EXPECT_TRUE(audio.isPlaying(channel));
    runTo(0.63);
    EXPECT_FALSE(audio.isPlaying(channel));
}

TEST_F(SilentAudioTest, ManySmallStepsKeepExactTime)
{
    const AudioChannel channel = play(1.0f);
    // 1/60 s steps do not divide into whole frames; no rounding may build up over them.
    for (int frame = 1; frame <= 59; ++frame) {
        runTo(frame / 60.0);
    }
    // 59/60 of 48000 frames is 47200.
    EXPECT_NEAR(audio.describe(channel)->position, 47200.0, 1.0);
    runTo(0.9999);
    EXPECT_TRUE(audio.isPlaying(channel));
    runTo(1.0);
    EXPECT_FALSE(audio.isPlaying(channel));
}

TEST_F(SilentAudioTest, ARestartCountsFromTheNewStart)
{
    audio.close();
    clock.advance(5.0);
    ASSERT_TRUE(audio.init(32));
    oneSecond = audio.createSound(path);
    const AudioChannel channel = play(1.0f);
    // elapsed is still 0 because runTo() has not been called yet, so this advances exactly half a
    // second past the second init().
    runTo(0.5);
    EXPECT_TRUE(audio.isPlaying(channel));
    EXPECT_NEAR(audio.describe(channel)->position, 24000.0, 1.0);
}

} // namespace

namespace {

TEST(HeadlessBundleAudioTest, BundleAudioRunsOnTheBundleClock)
{
    audiotest::TempFolder folder;
    const std::string path = folder.file("second.wav");
    audiotest::writeWav(path, 1, audiotest::constantSamples(Audio::OutputRate, 16384));

    platform::headless::HeadlessBundle bundle;
    ASSERT_EQ(bundle.audio.get(), &bundle.silentAudio());
    Audio& audio = *bundle.audio;
    ASSERT_TRUE(audio.init(32));
    AudioChannel channel;
    ASSERT_TRUE(audio.play(audio.createSound(path), channel));
    bundle.manualClock().advance(0.99);
    audio.update();
    EXPECT_TRUE(audio.isPlaying(channel));
    bundle.manualClock().advance(0.02);
    audio.update();
    EXPECT_FALSE(audio.isPlaying(channel));
}

} // namespace
