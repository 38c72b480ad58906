/*
 * Turns a description file into fields and an audio handle, then drives one playback channel
 * through the statics of SoundSystem. The description is read first because it names the audio
 * file to load. Playing copies the stored levels onto a new channel; the setters change the field
 * and, if it is live, that channel too.
 */
#include "engine/sound/Sound.h"

#include "engine/serialization/JsonFile.h"
#include "engine/serialization/Serializer.h"
#include "engine/sound/SoundSystem.h"

namespace DEVizedu2 {

Sound::Sound(const std::string& fileName)
{
    loadMetaFile(fileName);
    if (SoundSystem::fmodSystem) {
        sound = SoundSystem::fmodSystem->createSound(soundFile);
    }
}

Sound::~Sound()
{
    // After a shutdown the pointer is null and the stale handle is simply dropped.
    if (sound && SoundSystem::fmodSystem) {
        SoundSystem::fmodSystem->releaseSound(sound);
    }
}

bool Sound::loadMetaFile(const std::string& fileName)
{
    JsonFile file(fileName);
    if (!file.opened()) {
        return false;
    }
    readMeta(file.serializer());
    return true;
}

void Sound::readMeta(Serializer& serializer)
{
    VirtualReader& reader = *serializer.reader;
    if (reader.enter("Meta", VirtualReader::KindObject)) {
        reader.read("SoundFile", soundFile);
        if (reader.hasKey("Channel")) {
            std::string channelName;
            reader.read("Channel", channelName);
            if (channelName == MusicChannel) {
                // The handle is copied at read time, so a sound read before the sound system
                // starts keeps a null group afterwards.
                channelGroup = SoundSystem::channelGroups[SoundSystem::MusicGroup];
            } else if (channelName == EffectsChannel) {
                channelGroup = SoundSystem::channelGroups[SoundSystem::SoundEffectsGroup];
            } else {
                channelGroup = {};
            }
        }
        reader.leave();
    }
    if (reader.enter("Settings", VirtualReader::KindObject)) {
        reader.read("Volume", volume);
        reader.read("Pan", pan);
        reader.read("Frequency", frequency);
        reader.leave();
    }
}

void Sound::play()
{
    platform::Audio* audio = SoundSystem::fmodSystem;
    // With maxChannels at its initial 0 the limit is already reached and nothing plays.
    if (!audio || !sound || audio->channelsPlaying() >= SoundSystem::maxChannels) {
        return;
    }
    if (!audio->play(sound, channel)) {
        return;
    }
    // Levels belong to the channel, so each play applies them again; a frequency of 0.5 gives 0.5
    // * 48000 = 24000 Hz.
    audio->setVolume(channel, volume);
    audio->setPan(channel, pan);
    audio->setFrequency(channel, frequency * BaseFrequency);
    audio->setGroup(channel, channelGroup);
}

void Sound::setVolume(float v)
{
    volume = v;
    if (isPlaying()) {
        SoundSystem::fmodSystem->setVolume(channel, v);
    }
}

void Sound::setFrequency(float f)
{
    frequency = f;
    if (isPlaying()) {
        SoundSystem::fmodSystem->setFrequency(channel, f * BaseFrequency);
    }
}

void Sound::stop()
{
    if (!channel) {
        return;
    }
    if (SoundSystem::fmodSystem) {
        SoundSystem::fmodSystem->stop(channel);
    }
    // Cleared even when the audio system is down, so isPlaying turns false without asking it.
    channel = {};
}

bool Sound::isPlaying() const
{
    return channel && SoundSystem::fmodSystem && SoundSystem::fmodSystem->isPlaying(channel);
}

void playSound(const std::shared_ptr<Sound>& sound)
{
    if (sound) {
        sound->play();
    }
}

} // namespace DEVizedu2
