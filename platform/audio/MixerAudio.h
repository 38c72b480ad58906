#pragma once
// The audio system of platform/Audio.h on the shared mixer, behind one lock. A backend adds where the mixed
// frames go: it starts and stops its output with the system and may move the mixer on in update(). The
// engine calls everything from the main thread; only the backend's output thread calls render().
//
// Used as it stands (no backend), nothing moves the mixer but render() and skip(): tests drive it that way
// and read the mixed samples.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "platform/Audio.h"
#include "platform/audio/Mixer.h"

namespace platform::audio {

class MixerAudio : public Audio {
public:
    MixerAudio() = default;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool init(int maxChannels) final;
    void update() final;
    void close() final;

    [[nodiscard]] AudioSound createSound(const std::string& file) final;
    [[nodiscard]] AudioSound createStream(const std::string& file, bool loop) final;
    void releaseSound(AudioSound sound) final;

    [[nodiscard]] AudioGroup createGroup(const std::string& name) final;
    void addGroup(AudioGroup parent, AudioGroup child) final;
    void setGroupVolume(AudioGroup group, float volume) final;
    [[nodiscard]] float groupVolume(AudioGroup group) const final;
    void setGroupMute(AudioGroup group, bool muted) final;
    void releaseGroup(AudioGroup group) final;

    [[nodiscard]] int channelsPlaying() const final;
    bool play(AudioSound sound, AudioChannel& channel) final;
    void setVolume(AudioChannel channel, float volume) final;
    void setPan(AudioChannel channel, float pan) final;
    void setFrequency(AudioChannel channel, float hertz) final;
    void setGroup(AudioChannel channel, AudioGroup group) final;
    [[nodiscard]] bool isPlaying(AudioChannel channel) const final;
    void stop(AudioChannel channel) final;

    // For tests: a playing channel's settings and effective gain, and a group's mute.
    [[nodiscard]] std::optional<ChannelInfo> describe(AudioChannel channel) const;
    [[nodiscard]] bool isGroupMuted(AudioGroup group) const;

    // Mixes the next frames stereo frames into out (interleaved, left first).
    void render(float* out, std::size_t frames);
    // Moves every channel on by frames output frames without producing them.
    void skip(std::uint64_t frames);

protected:
    // Called after the mixer starts and before it stops, outside the lock.
    virtual void startOutput() {}
    virtual void stopOutput() {}
    // Called first thing in update(), outside the lock.
    virtual void advanceOutput() {}

private:
    AudioSound createSource(const std::string& file, bool streamed, bool loop);

    mutable std::mutex mutex; // guards mixer against the output thread
    Mixer mixer;
};

} // namespace platform::audio
