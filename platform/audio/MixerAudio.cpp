/*
 * Puts one mutex around the mixer, so game calls and the output can share it, and loads the files
 * its sounds play from. init starts the mixer before the output and close stops them in the
 * opposite order, so the output works over a running mixer. The output hooks are called without
 * the mutex held, which leaves them free to call render or skip.
 */
#include "platform/audio/MixerAudio.h"

#include <utility>

#include "platform/audio/SourceLoader.h"

namespace platform::audio {

bool MixerAudio::init(int maxChannels)
{
    {
        // The lock ends with this block, before startOutput. A second init fails here and leaves
        // the running output alone.
        std::lock_guard lock(mutex);
        if (!mixer.start(maxChannels)) {
            return false;
        }
    }
    startOutput();
    return true;
}

void MixerAudio::update()
{
    // Moving the output on first lets channels that end in this step be freed in the same update.
    advanceOutput();
    std::lock_guard lock(mutex);
    mixer.freeEnded();
}

void MixerAudio::close()
{
    {
        std::lock_guard lock(mutex);
        if (!mixer.running()) {
            return;
        }
    }
    // Called unlocked: waiting here for an output thread that is itself waiting in render would
    // otherwise never finish.
    stopOutput();
    std::lock_guard lock(mutex);
    mixer.stop();
}

AudioSound MixerAudio::createSound(const std::string& file)
{
    return createSource(file, false, false);
}

AudioSound MixerAudio::createStream(const std::string& file, bool loop)
{
    return createSource(file, true, loop);
}

AudioSound MixerAudio::createSource(const std::string& file, bool streamed, bool loop)
{
    {
        // Spares reading a file while the mixer is stopped. The answer can change once the lock is
        // gone, so addSound tests again under the second one.
        std::lock_guard lock(mutex);
        if (!mixer.running()) {
            return {};
        }
    }
    // Reading and decoding happen outside the lock, so the output thread is not held up by them.
    std::shared_ptr<FrameSource> source = loadSource(file, streamed);
    std::lock_guard lock(mutex);
    return mixer.addSound(std::move(source), streamed, loop);
}

void MixerAudio::releaseSound(AudioSound sound)
{
    std::lock_guard lock(mutex);
    mixer.releaseSound(sound);
}

AudioGroup MixerAudio::createGroup(const std::string& name)
{
    std::lock_guard lock(mutex);
    return mixer.addGroup(name);
}

void MixerAudio::addGroup(AudioGroup parent, AudioGroup child)
{
    std::lock_guard lock(mutex);
    mixer.nestGroup(parent, child);
}

void MixerAudio::setGroupVolume(AudioGroup group, float volume)
{
    std::lock_guard lock(mutex);
    mixer.setGroupVolume(group, volume);
}

float MixerAudio::groupVolume(AudioGroup group) const
{
    std::lock_guard lock(mutex);
    return mixer.groupVolume(group);
}

void MixerAudio::setGroupMute(AudioGroup group, bool muted)
{
    std::lock_guard lock(mutex);
    mixer.setGroupMute(group, muted);
}

void MixerAudio::releaseGroup(AudioGroup group)
{
    std::lock_guard lock(mutex);
    mixer.releaseGroup(group);
}

int MixerAudio::channelsPlaying() const
{
    std::lock_guard lock(mutex);
    return mixer.channelsPlaying();
}

bool MixerAudio::play(AudioSound sound, AudioChannel& channel)
{
    std::lock_guard lock(mutex);
    // The source's prepare runs under this lock, so render waits until it returns.
    return mixer.play(sound, channel);
}

void MixerAudio::setVolume(AudioChannel channel, float volume)
{
    std::lock_guard lock(mutex);
    mixer.setVolume(channel, volume);
}

void MixerAudio::setPan(AudioChannel channel, float pan)
{
    std::lock_guard lock(mutex);
    mixer.setPan(channel, pan);
}

void MixerAudio::setFrequency(AudioChannel channel, float hertz)
{
    std::lock_guard lock(mutex);
    mixer.setFrequency(channel, hertz);
}

void MixerAudio::setGroup(AudioChannel channel, AudioGroup group)
{
    std::lock_guard lock(mutex);
    mixer.setGroup(channel, group);
}

bool MixerAudio::isPlaying(AudioChannel channel) const
{
    std::lock_guard lock(mutex);
    return mixer.isPlaying(channel);
}

void MixerAudio::stop(AudioChannel channel)
{
    std::lock_guard lock(mutex);
    mixer.stopChannel(channel);
}

std::optional<ChannelInfo> MixerAudio::describe(AudioChannel channel) const
{
    // One lock over the whole reading keeps position, gain and frequency from the same moment.
    std::lock_guard lock(mutex);
    return mixer.describe(channel);
}

bool MixerAudio::isGroupMuted(AudioGroup group) const
{
    std::lock_guard lock(mutex);
    return mixer.groupMuted(group);
}

void MixerAudio::render(float* out, std::size_t frames)
{
    // Held for the whole block, so a volume or mute set meanwhile takes effect from the next
    // block, not midway.
    std::lock_guard lock(mutex);
    mixer.mix(out, frames);
}

void MixerAudio::skip(std::uint64_t frames)
{
    std::lock_guard lock(mutex);
    mixer.skip(frames);
}

} // namespace platform::audio
