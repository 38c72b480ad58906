/*
 * Fades volumes and starts or stops sounds. Channel groups are addressed by index and looked up
 * again at each access, so a fade holds no handle between steps. Single sounds are held by shared
 * pointer, which keeps them alive as long as the action.
 */
#include "engine/actions/SoundActions.h"

#include <cstddef>
#include <utility>

#include "engine/sound/Sound.h"
#include "engine/sound/SoundSystem.h"

namespace DEVizedu2 {

namespace {

// The group of that index while the sound system runs; a null handle otherwise.
platform::AudioGroup channelGroup(int group)
{
    // The system is checked before the group table is read, and an index below 0 or from
    // GroupCount up yields the null handle that callers test for.
    if (!SoundSystem::fmodSystem || group < 0 || group >= SoundSystem::GroupCount) {
        return {};
    }
    return SoundSystem::channelGroups[static_cast<std::size_t>(group)];
}

} // namespace

FadeChannelTo::FadeChannelTo(int group, float duration, float volume, bool blocking, bool looping)
    : IntervalAction(duration, blocking, looping), group(group), to(volume)
{
}

void FadeChannelTo::start()
{
    IntervalAction::start();
    // Without a handle, from and delta keep their earlier values; setVolume makes the same check,
    // so they are not applied while the group is unavailable.
    if (const platform::AudioGroup handle = channelGroup(group)) {
        from = SoundSystem::fmodSystem->groupVolume(handle);
        delta = to - from;
    }
}

void FadeChannelTo::step(float t)
{
    setVolume(from + delta * t);
}

void FadeChannelTo::stop()
{
    started = false;
    setVolume(to);
}

void FadeChannelTo::setVolume(float volume) const
{
    if (const platform::AudioGroup handle = channelGroup(group)) {
        SoundSystem::fmodSystem->setGroupVolume(handle, volume);
    }
}

FadeVolumeTo::FadeVolumeTo(std::shared_ptr<Sound> sound, float duration, float volume, bool blocking, bool looping)
    : IntervalAction(duration, blocking, looping), sound(std::move(sound)), to(volume)
{
}

void FadeVolumeTo::start()
{
    IntervalAction::start();
    if (sound) {
        from = sound->volume;
        // From volume 1 to 0.25 the delta is -0.75, so progress 0.5 sets 0.625.
        delta = to - from;
    }
}

void FadeVolumeTo::step(float t)
{
    if (sound) {
        sound->setVolume(from + delta * t);
    }
}

void FadeVolumeTo::stop()
{
    started = false;
    if (sound) {
        sound->setVolume(to);
    }
}

PlaySoundAction::PlaySoundAction(std::shared_ptr<Sound> sound, bool looping)
    : InstantAction(false, looping), sound(std::move(sound))
{
}

void PlaySoundAction::execute()
{
    if (sound) {
        sound->play();
    }
}

StopSoundAction::StopSoundAction(std::shared_ptr<Sound> sound, bool looping)
    : InstantAction(false, looping), sound(std::move(sound))
{
}

void StopSoundAction::execute()
{
    if (sound) {
        sound->stop();
    }
}

} // namespace DEVizedu2
