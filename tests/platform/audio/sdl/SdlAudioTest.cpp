/*
 * Runs the SDL audio system once on SDL's dummy driver and once with a driver name that does not
 * exist. With a device, playback moves in real time and the test polls for it; without one, it
 * follows the manual clock and update(). The driver must be chosen before init(), and TearDown()
 * resets that choice for the next test.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/headless/ManualClock.h"
#include "tests/platform/audio/AudioTestFiles.h"

using platform::Audio;
using platform::AudioChannel;
using platform::AudioSound;

namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    // A quarter of a second of sound: 12000 frames at 48000 a second.
    void SetUp() override { audiotest::writeWav(path, 1, audiotest::constantSamples(Audio::OutputRate / 4, 8000)); }
    // Back to what the environment says.
    void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }

    // Override priority makes the hint win over an audio driver set in the environment.
    static void useDriver(const char* name) { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE); }

    // Polls the real time until done() or about ten seconds have passed.
    template <typename Done>
    static bool waitFor(Done done)
    {
        for (int i = 0; i < 2000 && !done(); ++i) {
            SDL_Delay(5);
        }
        // Asks once more, so a change during the last sleep still counts. The condition must
        // therefore bear being called again after it was true.
        return done();
    }

    audiotest::TempFolder folder;
    std::string path = folder.file("quarter.wav");
    platform::headless::ManualClock clock;
};

TEST_F(SdlAudioTest, PlaysOnTheDummyDeviceUntilTheSoundEnds)
{
    useDriver("dummy");
    platform::sdl::SdlAudio audio(clock);
    ASSERT_TRUE(audio.init(32));
    ASSERT_TRUE(audio.hasDevice());
    const AudioSound sound = audio.createSound(path);
    AudioChannel channel;
    ASSERT_TRUE(audio.play(sound, channel));

    // The device's thread moves the channel on by itself; the test clock plays no part.
    EXPECT_TRUE(waitFor([&] {
        // An empty result counts as progress too, since the short sound may end between two polls.
        const auto info = audio.describe(channel);
        return !info || info->position > 0.0;
    }));
    EXPECT_TRUE(waitFor([&] { return !audio.isPlaying(channel); }));
    audio.update();
    EXPECT_EQ(audio.channelsPlaying(), 0);
    audio.close();
    EXPECT_FALSE(audio.hasDevice());
}

TEST_F(SdlAudioTest, WithoutADeviceTheSilentSinkKeepsTime)
{
    useDriver("no-such-driver");
    platform::sdl::SdlAudio audio(clock);
    // Failing to open a device does not make init() fail.
    ASSERT_TRUE(audio.init(32));
    EXPECT_FALSE(audio.hasDevice());
    const AudioSound sound = audio.createSound(path);
    AudioChannel channel;
    ASSERT_TRUE(audio.play(sound, channel));

    // The clock stops at 0.24 and then 0.26 s, either side of the end at 0.25.
    clock.advance(0.24);
    audio.update();
    EXPECT_TRUE(audio.isPlaying(channel));
    clock.advance(0.02);
    audio.update();
    EXPECT_FALSE(audio.isPlaying(channel));
}

} // namespace
