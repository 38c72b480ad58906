#include "engine/sound/SoundSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/sound/Sound.h"
#include "platform/Platform.h"
#include "platform/headless/ManualClock.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/shared/MonotonicClock.h"
#include "tests/support/HeadlessSound.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using DEVizedu2::Sound;
using DEVizedu2::SoundSystem;

// The sound system on SDL's output, as the program runs it, with the clock the test chooses.
class SoundSystemOnSdlTest : public ::testing::Test {
protected:
    void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }

    static void useDriver(const char* name) { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE); }

    platform::sdl::SdlAudio& useSdlAudio(std::unique_ptr<platform::Clock> clock)
    {
        bundle.clock = std::move(clock);
        auto audio = std::make_unique<platform::sdl::SdlAudio>(*bundle.clock);
        auto& sdlAudio = *audio;
        bundle.audio = std::move(audio);
        return sdlAudio;
    }

    std::string describeTone(double seconds)
    {
        testsupport::SoundDescription description;
        description.soundFile = folder.write("tone.wav", testsupport::toneWavBytes(seconds));
        return folder.write("tone.sound", testsupport::soundFileText(description));
    }

    // Polls the real time until done() or about ten seconds have passed.
    template <typename Done>
    static bool waitFor(Done done)
    {
        for (int i = 0; i < 2000 && !done(); ++i) {
            SDL_Delay(5);
        }
        return done();
    }

    testsupport::TempFolder folder;
    platform::Bundle bundle;
};

TEST_F(SoundSystemOnSdlTest, PlaysThroughTheDeviceUntilTheSoundEnds)
{
    useDriver("dummy");
    auto& audio = useSdlAudio(std::make_unique<platform::headless::ManualClock>());
    testsupport::StartedSoundSystem started(bundle);
    ASSERT_TRUE(audio.hasDevice());

    Sound sound(describeTone(0.25));
    sound.play();
    ASSERT_TRUE(sound.isPlaying());
    EXPECT_EQ(audio.describe(sound.channel)->group, SoundSystem::channelGroups[SoundSystem::SoundEffectsGroup]);
    // The device's thread plays it; the test's clock never moves.
    EXPECT_TRUE(waitFor([&] { return !sound.isPlaying(); }));
    started.system.update(0.0f);
    EXPECT_EQ(audio.channelsPlaying(), 0);
}

TEST_F(SoundSystemOnSdlTest, WithoutADeviceTheSilentSinkKeepsTime)
{
    useDriver("no-such-driver");
    auto clock = std::make_unique<platform::headless::ManualClock>();
    auto& manualClock = *clock;
    auto& audio = useSdlAudio(std::move(clock));
    testsupport::StartedSoundSystem started(bundle);
    ASSERT_FALSE(audio.hasDevice());

    Sound sound(describeTone(1.0));
    sound.play();
    manualClock.advance(0.99);
    started.system.update(0.0f);
    EXPECT_TRUE(sound.isPlaying());
    manualClock.advance(0.02);
    started.system.update(0.0f);
    EXPECT_FALSE(sound.isPlaying());
}

// For a person at a machine with a sound card: three rising tones, about two seconds in all, on the system's
// own audio driver. Run by hand, outside the test runner (which chooses the dummy driver):
//   build/test/tests/zv_sdl_tests --gtest_also_run_disabled_tests --gtest_filter='*Audibly*'
TEST_F(SoundSystemOnSdlTest, DISABLED_PlaysAudiblyOnTheSoundCard)
{
    auto& audio = useSdlAudio(std::make_unique<platform::MonotonicClock>());
    testsupport::StartedSoundSystem started(bundle);
    std::printf("audio output: %s\n", audio.hasDevice() ? SDL_GetCurrentAudioDriver() : "none (silent sink)");

    Sound tone(describeTone(0.6));
    for (float factor : {1.0f, 1.25f, 1.5f}) {
        tone.frequency = factor;
        tone.play();
        EXPECT_TRUE(waitFor([&] {
            started.system.update(0.0f);
            return !tone.isPlaying();
        }));
    }
}

} // namespace
