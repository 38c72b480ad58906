/*
 * Checks a Sound from its description file to the end of its channel: what it reads, how play, the
 * setters and stop act on the audio, and what happens when loading fails. Tests write a tone and a
 * .sound text into a temporary folder, build a Sound from it, move time with runTo and ask the
 * audio about the channel handle the Sound keeps. That handle is the link between the two: each
 * successful play replaces it, stop clears it, and a channel that ends by itself leaves it in
 * place. Settings live in the Sound as well, so they outlast any one channel.
 */
#include "engine/sound/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSystem.h"
#include "tests/support/HeadlessSound.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using DEVizedu2::Sound;
using DEVizedu2::SoundSystem;
using testsupport::SoundDescription;

class SoundTest : public ::testing::Test {
protected:
    // A .sound description of a tone of that length, with the given settings.
    std::string describe(const std::string& name, double seconds, SoundDescription description = {})
    {
        // Replaces any soundFile the caller has set, so tests of bad audio files write their
        // description themselves.
        description.soundFile = folder.write(name + ".wav", testsupport::toneWavBytes(seconds));
        return folder.write(name + ".sound", testsupport::soundFileText(description));
    }

    [[nodiscard]] std::optional<platform::audio::ChannelInfo> info(const Sound& sound)
    {
        return run.audio().describe(sound.channel);
    }

    testsupport::TempFolder folder;
    testsupport::HeadlessSound run;
};

TEST_F(SoundTest, ReadsItsDescription)
{
    SoundDescription description;
    description.channel = "ch_MUSIC";
    description.volume = 0.5;
    description.pan = -0.25;
    description.frequency = 1.1;
    Sound sound(describe("tone", 1.0, description));

    // Construction loads the audio and finds the group, but takes no channel; that waits for play.
    EXPECT_TRUE(sound.sound);
    EXPECT_FALSE(sound.channel);
    EXPECT_EQ(sound.channelGroup, run.group(SoundSystem::MusicGroup));
    EXPECT_FLOAT_EQ(sound.volume, 0.5f);
    EXPECT_FLOAT_EQ(sound.pan, -0.25f);
    EXPECT_FLOAT_EQ(sound.frequency, 1.1f);
    EXPECT_EQ(sound.soundFile, folder.file("tone.wav"));
}

TEST_F(SoundTest, ChannelNamesChooseTheGroup)
{
    struct Case {
        std::optional<std::string> channel;
        int group; // -1: under no group
    };
    // Names must match exactly, case included, and the master group cannot be chosen by name.
    const std::vector<Case> cases{
        {"ch_FX", SoundSystem::SoundEffectsGroup},
        {"ch_MUSIC", SoundSystem::MusicGroup},
        {"ch_fx", -1},
        {"Master", -1},
        {std::nullopt, -1},
    };
    for (const Case& c : cases) {
        SoundDescription description;
        description.channel = c.channel;
        Sound sound(describe("tone", 1.0, description));
        sound.play();
        const auto played = info(sound);
        // A sound under no group must still play, so this holds for the rows with -1 as well.
        ASSERT_TRUE(played) << c.channel.value_or("(none)");
        const platform::AudioGroup expected = c.group < 0 ? platform::AudioGroup{} : run.group(c.group);
        EXPECT_EQ(sound.channelGroup, expected) << c.channel.value_or("(none)");
        EXPECT_EQ(played->group, expected) << c.channel.value_or("(none)");
    }
}

// A "SoundFile" that names a folder, or a name cut short by a NUL, once ended the game at start.
TEST_F(SoundTest, AnAudioFileThatIsNoFileLeavesTheSoundSilentAndIsNamedOnce)
{
    struct Case {
        std::string inFile; // as the description's JSON text writes it
        std::string named;  // as standard error shows it
        std::string reason;
    };
    // The real tone has to exist for the second row: the JSON escape becomes a NUL when parsed,
    // and a name cut there would lead to this playable file instead of being refused.
    const std::string tone = folder.write("tone.wav", testsupport::toneWavBytes(0.1));
    const std::vector<Case> cases{
        {folder.file(""), folder.file(""), "a folder, not a file"},
        {tone + "\\u0000.ogg", tone + "\\0.ogg", "not a file name"},
        {folder.write("noise.wav", "not audio at all"), folder.file("noise.wav"),
         "no 16-bit PCM WAV or Ogg Vorbis audio"},
    };
    for (const auto& [audioFile, shown, reason] : cases) {
        SoundDescription description;
        description.soundFile = audioFile;
        const std::string file = folder.write("odd.sound", testsupport::soundFileText(description));
        testing::internal::CaptureStderr();
        // Both loads fall under one capture, so the single newline counted below means that the
        // second failure was not reported again.
        for (int load = 0; load < 2; ++load) {
            Sound sound(file);
            EXPECT_FALSE(sound.sound);
            sound.play();
            EXPECT_FALSE(sound.isPlaying());
        }
        const std::string said = testing::internal::GetCapturedStderr();
        // Only the start of the message is compared, which leaves the text after the reason free.
        const std::string named = "Zarkin Vask: cannot use \"" + shown + "\": " + reason;
        EXPECT_EQ(said.substr(0, named.size()), named) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

TEST_F(SoundTest, MissingSettingsKeepDefinedDefaults)
{
    SoundDescription description;
    description.volume.reset();
    description.pan.reset();
    description.frequency.reset();
    Sound sound(describe("tone", 1.0, description));
    EXPECT_FLOAT_EQ(sound.volume, 1.0f);
    EXPECT_FLOAT_EQ(sound.pan, 0.0f);
    EXPECT_FLOAT_EQ(sound.frequency, 1.0f);

    // A text that is not JSON at all reads nothing and loads nothing.
    Sound broken(folder.write("broken.sound", "this is not { json"));
    // Even the audio file's name stays empty, so there is nothing to load, while the numeric
    // settings keep the same defaults as above.
    EXPECT_TRUE(broken.soundFile.empty());
    EXPECT_FALSE(broken.sound);
    EXPECT_FLOAT_EQ(broken.frequency, 1.0f);
}

TEST_F(SoundTest, PlayAppliesVolumePanFrequencyAndGroup)
{
    SoundDescription description;
    description.volume = 0.8;
    description.pan = 0.5;
    description.frequency = 1.1;
    Sound sound(describe("tone", 1.0, description));
    sound.play();

    ASSERT_TRUE(sound.isPlaying());
    const auto played = info(sound);
    ASSERT_TRUE(played);
    EXPECT_FLOAT_EQ(played->volume, 0.8f);
    EXPECT_FLOAT_EQ(played->pan, 0.5f);
    // The channel's frequency is in hertz while the sound's is a factor: 48000 * 1.1 = 52800.
    EXPECT_FLOAT_EQ(played->frequency, 52800.0f);
    EXPECT_EQ(played->group, run.group(SoundSystem::SoundEffectsGroup));
}

TEST_F(SoundTest, EndsOnTimeAtItsFrequency)
{
    struct Case {
        float factor;
        double stillPlaying; // seconds after the play
        double ended;
    };
    const std::string second = describe("second", 1.0);
    // A one-second tone lasts 1 / factor seconds, so 0.5 s at factor 2 and 2 s at factor 0.5. Each
    // case looks 0.01 s to either side of that end.
    for (const Case c : {Case{1.0f, 0.99, 1.01}, Case{2.0f, 0.49, 0.51}, Case{0.5f, 1.99, 2.01}}) {
        Sound sound(second);
        sound.frequency = c.factor;
        // The clock runs on from case to case and runTo takes an absolute time, so the times are
        // counted from this play.
        const double start = run.now();
        sound.play();
        run.runTo(start + c.stillPlaying);
        EXPECT_TRUE(sound.isPlaying()) << "factor " << c.factor << " at " << c.stillPlaying;
        run.runTo(start + c.ended);
        EXPECT_FALSE(sound.isPlaying()) << "factor " << c.factor << " at " << c.ended;
    }
}

TEST_F(SoundTest, RepitchingAPlayingSoundMovesItsEnd)
{
    Sound sound(describe("second", 1.0));
    sound.play();
    run.runTo(0.5);
    sound.setFrequency(2.0f); // the other half second now takes a quarter
    EXPECT_FLOAT_EQ(info(sound)->frequency, 96000.0f);
    // The new end is 0.5 + 0.5 / 2 = 0.75 s, and the checks stand just before and just after it.
    run.runTo(0.74);
    EXPECT_TRUE(sound.isPlaying());
    run.runTo(0.76);
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_FLOAT_EQ(sound.frequency, 2.0f);
}

TEST_F(SoundTest, SettingsChangedWhilePlayingReachTheChannelAndLaterPlays)
{
    Sound sound(describe("second", 1.0));
    sound.play();
    sound.setVolume(0.25f);
    EXPECT_FLOAT_EQ(info(sound)->volume, 0.25f);

    run.runTo(1.5);
    ASSERT_FALSE(sound.isPlaying());
    // The first play ended at 1 s, so these calls have no live channel to change. The sound must
    // keep the values and hand them to the next play, with 48000 * 1.5 = 72000 Hz as the
    // frequency.
    sound.setVolume(0.5f);
    sound.setFrequency(1.5f);
    sound.play();
    EXPECT_FLOAT_EQ(info(sound)->volume, 0.5f);
    EXPECT_FLOAT_EQ(info(sound)->frequency, 72000.0f);
}

TEST_F(SoundTest, PlayingAgainLeavesTheOldChannelPlayingForgotten)
{
    Sound sound(describe("second", 1.0));
    sound.play();
    // The second play overwrites the sound's only handle, so the first must be copied to be asked
    // about later.
    const platform::AudioChannel first = sound.channel;
    run.runTo(0.5);
    sound.play();
    EXPECT_NE(sound.channel, first);
    EXPECT_TRUE(run.audio().isPlaying(first));
    EXPECT_EQ(run.audio().channelsPlaying(), 2);
    // Stop reaches just the newest channel. The first, begun at 0 s, has half a second left and
    // plays on.
    sound.stop();
    EXPECT_TRUE(run.audio().isPlaying(first));
}

TEST_F(SoundTest, PlaysBeyondTheChannelLimitAreSkipped)
{
    Sound sound(describe("second", 1.0));
    // Each play takes a channel of its own, and the clock stands still, so none ends while the
    // limit is being filled.
    for (int i = 0; i < SoundSystem::maxChannels; ++i) {
        sound.play();
    }
    ASSERT_EQ(run.audio().channelsPlaying(), 32);
    const platform::AudioChannel last = sound.channel;

    // Writes the field directly, since setVolume would change the live channel at once. Now only a
    // play could carry 0.125 to a channel, and the last one still showing 1.0 proves that this
    // play did nothing.
    sound.volume = 0.125f;
    sound.play();
    EXPECT_EQ(sound.channel, last);
    EXPECT_EQ(run.audio().channelsPlaying(), 32);
    EXPECT_FLOAT_EQ(info(sound)->volume, 1.0f); // the skipped play touched no channel

    run.runTo(1.01); // all 32 end, so plays go through again
    sound.play();
    EXPECT_NE(sound.channel, last);
    EXPECT_TRUE(sound.isPlaying());
}

TEST_F(SoundTest, StopEndsTheChannelAndForgetsIt)
{
    Sound sound(describe("second", 1.0));
    sound.play();
    const platform::AudioChannel played = sound.channel;
    sound.stop();
    EXPECT_FALSE(sound.channel);
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_FALSE(run.audio().isPlaying(played));
    sound.stop(); // nothing left to stop
}

TEST_F(SoundTest, AStaleChannelTouchesNothingElse)
{
    Sound shortSound(describe("short", 0.1));
    Sound longSound(describe("long", 1.0));
    shortSound.play();
    run.runTo(0.2);
    ASSERT_FALSE(shortSound.isPlaying());
    ASSERT_TRUE(shortSound.channel); // ended, but not forgotten

    longSound.play(); // may reuse the ended channel's slot
    // The old handle must be recognised as stale even if its slot is in use again. Otherwise these
    // three calls would turn down, re-pitch and end the long sound.
    shortSound.setVolume(0.1f);
    shortSound.setFrequency(3.0f);
    shortSound.stop();
    EXPECT_TRUE(longSound.isPlaying());
    EXPECT_FLOAT_EQ(info(longSound)->volume, 1.0f);
    EXPECT_FLOAT_EQ(info(longSound)->frequency, 48000.0f);
}

TEST_F(SoundTest, AnAudioFileThatDoesNotLoadNeverPlays)
{
    SoundDescription description;
    // The text begins with the letters of a real WAV header, so looking at the first four bytes
    // would not be enough to reject it.
    description.soundFile = folder.write("noise.wav", "RIFF but not really a wave file");
    Sound unreadable(folder.write("unreadable.sound", testsupport::soundFileText(description)));
    description.soundFile = folder.file("absent.wav");
    Sound absent(folder.write("absent.sound", testsupport::soundFileText(description)));
    for (Sound* sound : {&unreadable, &absent}) {
        EXPECT_FALSE(sound->sound);
        sound->play();
        EXPECT_FALSE(sound->channel);
        EXPECT_FALSE(sound->isPlaying());
    }
    EXPECT_EQ(run.audio().channelsPlaying(), 0);
}

TEST_F(SoundTest, CachedByFileNameAndShared)
{
    const std::string name = describe("tone", 1.0);
    const auto first = DEVizedu2::ResourceManager::get<Sound>(name);
    const auto again = DEVizedu2::ResourceManager::get<Sound>(name);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, again);
    // A missing description gives no resource at all, unlike a missing audio file, which gives a
    // Sound that stays silent.
    EXPECT_FALSE(DEVizedu2::ResourceManager::get<Sound>(folder.file("missing.sound")));
}

TEST_F(SoundTest, AReleasedSoundPlaysOnUntilItEnds)
{
    // Declared outside the block because the handle has to outlive the last pointer to the sound;
    // while that pointer exists, the sound is still in use and would not be unloaded.
    platform::AudioChannel channel;
    {
        auto sound = DEVizedu2::ResourceManager::get<Sound>(describe("second", 1.0));
        sound->play();
        channel = sound->channel;
    }
    DEVizedu2::ResourceManager::unloadUnused(); // a change of game state drops it
    run.runTo(0.99);
    EXPECT_TRUE(run.audio().isPlaying(channel));
    run.runTo(1.01);
    EXPECT_FALSE(run.audio().isPlaying(channel));
}

} // namespace
