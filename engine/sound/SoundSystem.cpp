/*
 * Starts and closes the platform's audio and publishes it through statics that sounds read
 * directly. A non-null fmodSystem means audio is running, and update, shutdown and the focus
 * handler do nothing without it. maxChannels has to be set before initialize, which hands it to
 * the audio system once.
 */
#include "engine/sound/SoundSystem.h"

#include "engine/core/Win32Event.h"
#include "platform/Platform.h"

namespace DEVizedu2 {

platform::Audio* SoundSystem::fmodSystem = nullptr;
std::array<platform::AudioGroup, SoundSystem::GroupCount> SoundSystem::channelGroups{};
int SoundSystem::maxChannels = 0;

SoundSystem::SoundSystem() : ISystem(Type) {}

SoundSystem::~SoundSystem()
{
    // An instance that found audio already running has this flag false, so destroying it leaves
    // the audio running.
    if (startedAudio) {
        shutdown();
    }
}

void SoundSystem::initialize()
{
    if (fmodSystem || !platform::installed()) {
        return;
    }
    fmodSystem = platform::active().audio.get();
    if (!fmodSystem) {
        return;
    }
    startedAudio = true;
    fmodSystem->init(maxChannels);
    for (std::size_t group = 0; group < GroupNames.size(); ++group) {
        channelGroups[group] = fmodSystem->createGroup(GroupNames[group]);
    }
    // Both groups sit under Master, so muting Master on focus loss reaches them without touching
    // their own mute state.
    fmodSystem->addGroup(channelGroups[MasterGroup], channelGroups[MusicGroup]);
    fmodSystem->addGroup(channelGroups[MasterGroup], channelGroups[SoundEffectsGroup]);
    connect(FocusEventName, EventHandler(this, &SoundSystem::onFocusEvent));
}

void SoundSystem::update(float)
{
    if (fmodSystem) {
        fmodSystem->update();
    }
}

void SoundSystem::shutdown()
{
    if (!fmodSystem) {
        return;
    }
    // Groups go first, children before Master, while the audio system that made them is still
    // open.
    fmodSystem->releaseGroup(channelGroups[MusicGroup]);
    fmodSystem->releaseGroup(channelGroups[SoundEffectsGroup]);
    fmodSystem->releaseGroup(channelGroups[MasterGroup]);
    fmodSystem->close();
    fmodSystem = nullptr;
    channelGroups = {};
    startedAudio = false;
    // A later initialize connects the handler again.
    disconnectAll();
}

void SoundSystem::onFocusEvent(const Event* event)
{
    if (!fmodSystem) {
        return;
    }
    // The cast relies on FocusEventName carrying only Win32Event objects.
    switch (static_cast<const Win32Event*>(event)->kind) {
    case Win32Event::FocusGained:
        fmodSystem->setGroupMute(channelGroups[MasterGroup], false);
        break;
    case Win32Event::FocusLost:
        fmodSystem->setGroupMute(channelGroups[MasterGroup], true);
        break;
    default:
        break;
    }
}

} // namespace DEVizedu2
