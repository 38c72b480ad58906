/*
 * Checks the sound system's groups, its muting on focus changes and its shutdown, by playing real
 * Sound objects on a headless audio and reading back the gain and mute state that result. Most of
 * this runs on a fixture that starts the sound system alone and sends focus events straight to it.
 * The last test starts a whole core and injects window messages, so the same mute is reached
 * through the event queue. The system's state is static, so checks after a shutdown read
 * SoundSystem itself and not the fixture.
 */
#include "engine/sound/SoundSystem.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/EventSystem.h"
#include "engine/core/Win32Event.h"
#include "engine/sound/Sound.h"
#include "tests/support/HeadlessCore.h"
#include "tests/support/HeadlessSound.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using DEVizedu2::Sound;
using DEVizedu2::SoundSystem;
using DEVizedu2::Win32Event;
using testsupport::SoundDescription;

// The channel name is also the base name of both files, so two tones for one channel in the same
// folder would share their files. Five seconds is ample, since the fixture tests never move the
// clock.
std::string describeTone(const testsupport::TempFolder& folder, const char* channel, double volume = 1.0)
{
    SoundDescription description;
    description.soundFile = folder.write(std::string(channel) + ".wav", testsupport::toneWavBytes(5.0));
    description.channel = channel;
    description.volume = volume;
    return folder.write(std::string(channel) + ".sound", testsupport::soundFileText(description));
}

void sendFocus(int kind)
{
    // The event lives on the stack, so it has to be handled before this function returns. Callers
    // rely on that too and check the mute right after.
    Win32Event event(kind, nullptr);
    DEVizedu2::EventSystem::dispatchNow(&event);
}

class SoundSystemTest : public ::testing::Test {
protected:
    // Reads the optional without a check, so the sound must have been played and its channel still
    // be known to the audio.
    [[nodiscard]] float gainOf(const Sound& sound) { return run.audio().describe(sound.channel)->gain; }
    [[nodiscard]] bool masterMuted() { return run.audio().isGroupMuted(run.group(SoundSystem::MasterGroup)); }

    testsupport::TempFolder folder;
    testsupport::HeadlessSound run;
};

TEST_F(SoundSystemTest, MasterHoldsMusicAndSoundEffects)
{
    platform::Audio& audio = run.audio();
    ASSERT_EQ(SoundSystem::fmodSystem, &audio);
    for (int group = 0; group < SoundSystem::GroupCount; ++group) {
        EXPECT_TRUE(run.group(group)) << group;
        EXPECT_FLOAT_EQ(audio.groupVolume(run.group(group)), 1.0f) << group;
    }

    Sound effect(describeTone(folder, "ch_FX", 0.8));
    Sound music(describeTone(folder, "ch_MUSIC", 0.5));
    effect.play();
    music.play();
    audio.setGroupVolume(run.group(SoundSystem::SoundEffectsGroup), 0.5f);
    audio.setGroupVolume(run.group(SoundSystem::MusicGroup), 0.25f);
    audio.setGroupVolume(run.group(SoundSystem::MasterGroup), 0.5f);
    // The gain is the sound's own volume times its group's times the master's: 0.8 * 0.5 * 0.5 =
    // 0.2 here, and 0.5 * 0.25 * 0.5 = 0.0625 for the music.
    EXPECT_FLOAT_EQ(gainOf(effect), 0.8f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(gainOf(music), 0.5f * 0.25f * 0.5f);

    audio.setGroupMute(run.group(SoundSystem::MasterGroup), true);
    EXPECT_FLOAT_EQ(gainOf(effect), 0.0f);
    EXPECT_FLOAT_EQ(gainOf(music), 0.0f);
}

TEST_F(SoundSystemTest, FocusKindsMuteAndUnmuteMaster)
{
    Sound effect(describeTone(folder, "ch_FX"));
    effect.play();

    struct Case {
        int kind;
        bool mutedAfter;
    };
    // From un-muted: lost mutes, activation and unknown kinds change nothing; gained un-mutes.
    const Case cases[] = {
        {Win32Event::Activated, false}, {Win32Event::FocusLost, true}, {Win32Event::Activated, true},
        {7, true},                      {Win32Event::FocusGained, false}, {Win32Event::FocusGained, false},
    };
    // The mute state carries over from row to row, so the order matters: Activated is expected to
    // leave the master un-muted in the first row and muted in the third.
    for (const Case& c : cases) {
        sendFocus(c.kind);
        EXPECT_EQ(masterMuted(), c.mutedAfter) << "kind " << c.kind;
        EXPECT_FLOAT_EQ(gainOf(effect), c.mutedAfter ? 0.0f : 1.0f) << "kind " << c.kind;
    }
}

TEST_F(SoundSystemTest, AfterShutdownNothingPlaysAndOldSoundsAreHarmless)
{
    Sound before(describeTone(folder, "ch_FX"));
    before.play();
    ASSERT_TRUE(before.isPlaying());

    run.system().shutdown();
    EXPECT_EQ(SoundSystem::fmodSystem, nullptr);
    EXPECT_FALSE(SoundSystem::channelGroups[SoundSystem::MasterGroup]);
    EXPECT_FALSE(before.isPlaying());
    // Nothing is expected of these calls except that they return, although the sound still holds
    // handles from before the shutdown.
    before.setVolume(0.5f);
    before.play();
    before.stop();
    sendFocus(Win32Event::FocusLost);

    Sound after(describeTone(folder, "ch_MUSIC"));
    EXPECT_FALSE(after.sound);
    EXPECT_FALSE(after.channelGroup);
    after.play();
    EXPECT_FALSE(after.channel);

    // Started again, the system has new groups, and the old sound's handle matches none of the new data.
    run.system().initialize();
    ASSERT_NE(SoundSystem::fmodSystem, nullptr);
    before.play();
    EXPECT_FALSE(before.isPlaying());
    // The restarted system must be listening for focus events again.
    sendFocus(Win32Event::FocusLost);
    EXPECT_TRUE(masterMuted());
}

// The whole road on a running core: the window loses the focus, posts "FocusEvent", the event system hands
// it to the sound system at its next update.
TEST(SoundSystemInCoreTest, WindowFocusReachesMaster)
{
    testsupport::HeadlessCore game;
    game.start();
    ASSERT_NE(SoundSystem::fmodSystem, nullptr);
    auto& audio = game.bundle().silentAudio();
    ASSERT_EQ(SoundSystem::fmodSystem, &audio);
    EXPECT_EQ(SoundSystem::maxChannels, 32);
    const platform::AudioGroup master = SoundSystem::channelGroups[SoundSystem::MasterGroup];

    game.inject({platform::MessageKind::KillFocus, 0});
    // Two steps let the event be posted in one and handled in the next.
    game.steps(2, 1.0f / 60.0f);
    EXPECT_TRUE(audio.isGroupMuted(master));
    game.inject({platform::MessageKind::SetFocus, 0});
    game.steps(2, 1.0f / 60.0f);
    EXPECT_FALSE(audio.isGroupMuted(master));

    game.core().shutdown();
    EXPECT_EQ(SoundSystem::fmodSystem, nullptr);
}

} // namespace
