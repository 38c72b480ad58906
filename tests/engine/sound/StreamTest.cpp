/*
 * Checks Stream, which reads the same kind of description as Sound but also loops and keeps to one
 * channel. Each test writes a tone on the music channel, starts a headless sound system, plays the
 * stream and moves the clock past the points where it should end or go on. The stream owns its
 * playback: playing again or releasing it ends the old channel, where a Sound would let it run on.
 */
#include "engine/sound/Stream.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSystem.h"
#include "tests/support/HeadlessSound.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using DEVizedu2::SoundSystem;
using DEVizedu2::Stream;
using testsupport::SoundDescription;

class StreamTest : public ::testing::Test {
protected:
    std::string describe(const std::string& name, double seconds, bool loop)
    {
        SoundDescription description;
        description.soundFile = folder.write(name + ".wav", testsupport::toneWavBytes(seconds));
        description.channel = "ch_MUSIC";
        description.volume = 0.75;
        description.loop = loop;
        return folder.write(name + ".sound", testsupport::soundFileText(description));
    }

    // The sound system is not a member here, because the last test needs a stream made before it
    // starts.
    testsupport::TempFolder folder;
};

TEST_F(StreamTest, ALoopingStreamPlaysUntilStopped)
{
    testsupport::HeadlessSound run;
    Stream music(describe("music", 1.0, true));
    EXPECT_TRUE(music.loop);
    EXPECT_FLOAT_EQ(music.volume, 0.75f);
    EXPECT_EQ(music.channelGroup, run.group(SoundSystem::MusicGroup));
    music.play();
    // Three and a half lengths of the one-second tone, so it must have started over several times.
    run.runTo(3.5);
    EXPECT_TRUE(music.isPlaying());

    const platform::AudioChannel channel = music.channel;
    music.stop();
    EXPECT_FALSE(music.channel);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(run.audio().isPlaying(channel));
    run.runTo(4.0);
    EXPECT_EQ(run.audio().channelsPlaying(), 0);
}

TEST_F(StreamTest, AStreamWithoutLoopEndsOnTime)
{
    testsupport::HeadlessSound run;
    Stream jingle(describe("jingle", 1.0, false));
    EXPECT_FALSE(jingle.loop);
    jingle.play();
    run.runTo(0.99);
    EXPECT_TRUE(jingle.isPlaying());
    run.runTo(1.01);
    EXPECT_FALSE(jingle.isPlaying());
}

TEST_F(StreamTest, PlaysOnOneChannelAtATime)
{
    testsupport::HeadlessSound run;
    Stream music(describe("music", 1.0, true));
    music.play();
    const platform::AudioChannel first = music.channel;
    run.runTo(0.5);
    music.play(); // starts it over
    EXPECT_FALSE(run.audio().isPlaying(first));
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(run.audio().channelsPlaying(), 1);
    // Position 0 shows a fresh start; a stream that merely went on would stand at 0.5 s.
    EXPECT_DOUBLE_EQ(run.audio().describe(music.channel)->position, 0.0);
}

TEST_F(StreamTest, ReleasingALoopingStreamStopsIt)
{
    testsupport::HeadlessSound run;
    platform::AudioChannel channel;
    {
        auto music = DEVizedu2::ResourceManager::get<Stream>(describe("music", 1.0, true));
        music->play();
        channel = music->channel;
    }
    // A looping channel has no end of its own, so once the stream is gone nothing else here would
    // stop it.
    DEVizedu2::ResourceManager::unloadUnused();
    EXPECT_FALSE(run.audio().isPlaying(channel));
}

TEST_F(StreamTest, MadeWhileTheSoundSystemIsDownItReadsNothing)
{
    const std::string name = describe("music", 1.0, true);
    // The description on disk is complete, with volume 0.75 and looping on, so the defaults below
    // show that it was not read.
    Stream early(name);
    EXPECT_TRUE(early.soundFile.empty());
    EXPECT_FALSE(early.loop);
    EXPECT_FLOAT_EQ(early.volume, 1.0f);
    EXPECT_FALSE(early.sound);

    testsupport::HeadlessSound run;
    // Starting the system later does not make the stream load, so this play takes no channel.
    early.play();
    EXPECT_FALSE(early.isPlaying());
    EXPECT_EQ(run.audio().channelsPlaying(), 0);
}

} // namespace
