#pragma once
// Actions on sound: fades of a channel group's volume or of one sound's volume, and starting and stopping a
// sound. Without a running sound system, or with the empty handle of a sound that did not load, they touch
// nothing.

#include <memory>

#include "engine/actions/Action.h"

namespace DEVizedu2 {

class Sound;

// Tweens the volume of a program-wide channel group (SoundSystem::MasterGroup, MusicGroup or
// SoundEffectsGroup) from its value at the start to `to`.
class FadeChannelTo : public IntervalAction {
public:
    FadeChannelTo(int group, float duration, float volume, bool blocking, bool looping = false);

    void start() override;
    void step(float t) override;
    void stop() override;

    int group; // index into SoundSystem::channelGroups
    float from = 0.0f;
    float delta = 0.0f;
    float to;

private:
    void setVolume(float volume) const;
};

// Tweens a sound's volume from its value at the start to `to`. The stored volume always changes; a channel
// that is playing follows it, and a sound that is not playing takes the volume into its next play.
class FadeVolumeTo : public IntervalAction {
public:
    FadeVolumeTo(std::shared_ptr<Sound> sound, float duration, float volume, bool blocking, bool looping = false);

    void start() override;
    void step(float t) override;
    void stop() override;

    std::shared_ptr<Sound> sound;
    float from = 0.0f;
    float delta = 0.0f;
    float to;
};

// Plays the sound. Never blocking.
class PlaySoundAction : public InstantAction {
public:
    explicit PlaySoundAction(std::shared_ptr<Sound> sound, bool looping = false);
    void execute() override;
    std::shared_ptr<Sound> sound;
};

// Stops the sound's last channel and forgets it; a sound that never played is left alone. Never blocking.
class StopSoundAction : public InstantAction {
public:
    explicit StopSoundAction(std::shared_ptr<Sound> sound, bool looping = false);
    void execute() override;
    std::shared_ptr<Sound> sound;
};

} // namespace DEVizedu2
