/*
 * Checks the actions that fade a channel group, fade one sound, and start or stop a sound, by
 * reading the volumes and channels of a headless sound system after each update. Sounds are made
 * from short files written to a temporary folder. Fades have to run for their full time even when
 * the group, the sound or the whole sound system is absent, so that a script waiting on them keeps
 * its timing.
 */
#include "engine/actions/SoundActions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/resources/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundSystem.h"
#include "tests/support/ActionRunner.h"
#include "tests/support/HeadlessSound.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace DEVizedu2;
using testsupport::ActionRunner;

// The order of the members matters: they are destroyed in reverse, so the actions go first with
// the sounds they hold, then the sound system, and last the folder with the files.
class SoundActionsTest : public ::testing::Test {
protected:
    // A sound of a tone of that many seconds under Sound Effects.
    std::shared_ptr<Sound> tone(const std::string& name, double seconds)
    {
        testsupport::SoundDescription description;
        description.soundFile = folder.write(name + ".wav", testsupport::toneWavBytes(seconds));
        return std::make_shared<Sound>(folder.write(name + ".sound", testsupport::soundFileText(description)));
    }

    // Reads the volume of the channel itself, not the one stored in the sound. The result of
    // describe is used unchecked, so the sound needs a live channel when this is called.
    [[nodiscard]] float channelVolume(const Sound& sound) { return run.audio().describe(sound.channel)->volume; }

    testsupport::TempFolder folder;
    testsupport::HeadlessSound run;
    ActionRunner actions;
};

TEST_F(SoundActionsTest, FadeChannelToMovesTheGroupsVolumeFromItsValueAtTheStart)
{
    SoundSystem::fmodSystem->setGroupVolume(run.group(SoundSystem::MusicGroup), 0.8f);
    actions.add(new FadeChannelTo(SoundSystem::MusicGroup, 0.5f, 0.2f, true));
    // Half of the way from 0.8 to 0.2 is 0.8 - 0.6 x 0.5 = 0.5. The volume set above has to be the
    // start, not the full volume of 1.
    actions.update(0.25f);
    EXPECT_FLOAT_EQ(SoundSystem::fmodSystem->groupVolume(run.group(SoundSystem::MusicGroup)), 0.5f);
    actions.update(0.25f);
    EXPECT_FLOAT_EQ(SoundSystem::fmodSystem->groupVolume(run.group(SoundSystem::MusicGroup)), 0.2f);
    EXPECT_EQ(SoundSystem::fmodSystem->groupVolume(run.group(SoundSystem::SoundEffectsGroup)), 1.0f);
    EXPECT_EQ(SoundSystem::fmodSystem->groupVolume(run.group(SoundSystem::MasterGroup)), 1.0f);
}

TEST_F(SoundActionsTest, FadeChannelToOfAGroupThatIsNotThereTouchesNothing)
{
    // The two values just outside the valid group indices, one past the last and one below 0.
    actions.add(new FadeChannelTo(SoundSystem::GroupCount, 0.5f, 0.0f, false));
    actions.add(new FadeChannelTo(-1, 0.5f, 0.0f, false));
    // Both fades still take their 0.5 s, which is two updates of 0.25 s.
    EXPECT_EQ(actions.runToEnd(0.25f), 2);
    for (int group = 0; group < SoundSystem::GroupCount; ++group) {
        EXPECT_EQ(SoundSystem::fmodSystem->groupVolume(run.group(group)), 1.0f) << group;
    }
}

TEST_F(SoundActionsTest, FadeVolumeToLevelsAPlayingChannelAndTheStoredVolume)
{
    // The tone is much longer than the fade, so it cannot end first and leave no channel to read.
    const std::shared_ptr<Sound> sound = tone("hum", 5.0);
    sound->play();
    actions.add(new FadeVolumeTo(sound, 1.0f, 0.0f, true));
    actions.update(0.25f);
    EXPECT_FLOAT_EQ(sound->volume, 0.75f);
    EXPECT_FLOAT_EQ(channelVolume(*sound), 0.75f);
    actions.update(0.75f);
    EXPECT_EQ(sound->volume, 0.0f);
    EXPECT_EQ(channelVolume(*sound), 0.0f);
}

TEST_F(SoundActionsTest, FadeVolumeToOfASilentSoundOnlyChangesTheVolumeItsNextPlayTakes)
{
    const std::shared_ptr<Sound> sound = tone("hum", 5.0);
    actions.add(new FadeVolumeTo(sound, 0.5f, 0.4f, true));
    actions.runToEnd();
    // The fade must not start the sound. It changes only the stored volume, which play then gives
    // to the new channel.
    EXPECT_FALSE(sound->channel);
    EXPECT_FLOAT_EQ(sound->volume, 0.4f);
    sound->play();
    EXPECT_FLOAT_EQ(channelVolume(*sound), 0.4f);
}

TEST_F(SoundActionsTest, PlayAndStopActionsStartAndEndTheSoundAndNeverBlock)
{
    const std::shared_ptr<Sound> sound = tone("hum", 5.0);
    auto* play = actions.add(new PlaySoundAction(sound));
    EXPECT_FALSE(play->blocking);
    actions.update(0.0f);
    ASSERT_TRUE(sound->isPlaying());
    // Copied before the stop, because stopping clears the sound's own handle and the test still
    // has to ask about the old channel.
    const platform::AudioChannel channel = sound->channel;

    auto* stop = actions.add(new StopSoundAction(sound));
    EXPECT_FALSE(stop->blocking);
    actions.update(0.0f);
    EXPECT_FALSE(sound->channel);
    EXPECT_FALSE(run.audio().isPlaying(channel));
    EXPECT_TRUE(actions.list.isEmpty());
}

TEST_F(SoundActionsTest, StoppingASoundThatNeverPlayedAndEmptyHandlesDoNothing)
{
    const std::shared_ptr<Sound> sound = tone("hum", 5.0);
    actions.add(new StopSoundAction(sound));
    actions.add(new StopSoundAction(nullptr));
    actions.add(new PlaySoundAction(nullptr));
    actions.add(new FadeVolumeTo(nullptr, 0.5f, 0.0f, false));
    // The fade without a sound sets the length here: 0.5 s in steps of 0.25 s. The other three are
    // done in the first update.
    EXPECT_EQ(actions.runToEnd(0.25f), 2);
    EXPECT_FALSE(sound->channel);
    EXPECT_EQ(run.audio().channelsPlaying(), 0);
}

TEST(SoundActionsWithoutAudioTest, ChannelFadesWaitOutTheirTimeWhileNoSoundSystemRuns)
{
    // A plain test without the fixture, so nothing has started a sound system. The assert makes
    // sure that none is left over from an earlier test, which would make the check below
    // meaningless.
    ASSERT_EQ(SoundSystem::fmodSystem, nullptr);
    ActionRunner actions;
    actions.add(new FadeChannelTo(SoundSystem::MasterGroup, 0.5f, 0.0f, true));
    EXPECT_EQ(actions.runToEnd(0.25f), 2);
}

} // namespace
