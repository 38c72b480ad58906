#pragma once
// The sound system: starts the audio system, builds the three channel groups ("Master" above "Music" and
// "Sound Effects"), moves the audio system on every sub-step and mutes everything while the window has lost
// the focus. Sounds and streams (Sound.h, Stream.h) reach the audio system through the program-wide values
// kept here.

#include <array>

#include "engine/core/ISystem.h"
#include "platform/Audio.h"

namespace DEVizedu2 {

class Event;

class SoundSystem : public ISystem {
public:
    // The id it registers under; Core::system<SoundSystem>() finds it by this.
    static constexpr SystemType Type = SystemType::Sound;

    // Indices of channelGroups.
    static constexpr int MasterGroup = 0;
    static constexpr int MusicGroup = 1;
    static constexpr int SoundEffectsGroup = 2;
    static constexpr int GroupCount = 3;
    static constexpr std::array<const char*, GroupCount> GroupNames{"Master", "Music", "Sound Effects"};

    SoundSystem();
    // Shuts the audio system down if this system started it and nobody shut it down.
    ~SoundSystem() override;

    // Starts the audio system of the installed platform, unless one is running already.
    void initialize() override;
    void update(float dt) override;
    // Releases the groups and closes the audio system; every sound handle made so far goes stale.
    void shutdown() override;
    void addComponent(IComponent*) override {}
    void removeComponent(IComponent*) override {}

    // "FocusEvent": focus gained un-mutes Master, focus lost mutes it, activation changes nothing.
    void onFocusEvent(const Event* event);

    // The running audio system; null before initialize, after shutdown and when the platform has none.
    static platform::Audio* fmodSystem;
    // By index: MasterGroup, MusicGroup, SoundEffectsGroup; null handles while no audio system runs.
    static std::array<platform::AudioGroup, GroupCount> channelGroups;
    // Channels that may play at once: given to the audio system and checked before every play.
    static int maxChannels;

private:
    bool startedAudio = false; // this system set fmodSystem
};

} // namespace DEVizedu2
