#pragma once
// The mixer both audio backends run: the tables of sounds, channel groups and channels behind the handles of
// platform/Audio.h, and the mixing of the playing channels into 48000 Hz stereo. Not thread-safe: its owner
// (MixerAudio) locks around every call.
//
// A channel's place in its data is kept in fixed point (32 fraction bits) and moves by frequency / 48000
// frames per output frame, so mixing n frames and skipping n frames leave every channel at exactly the same
// place and end it on the same frame.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Audio.h"
#include "platform/audio/FrameSource.h"
#include "platform/audio/SlotTable.h"

namespace platform::audio {

// What a test can read back about a playing channel.
struct ChannelInfo {
    float volume = 1.0f;
    float pan = 0.0f;
    float frequency = 0.0f; // Hz
    AudioGroup group;       // null when under no group
    float gain = 1.0f;      // volume × the volume of every group above it; 0 when one of them is muted
    double position = 0.0;  // frames of the data played so far, within the current pass of a loop
};

class Mixer {
public:
    static constexpr int OutputChannels = 2;
    static constexpr float MaxFrequencyFactor = 1024.0f; // frequencies are clamped to this × the output rate

    // Starts with room for maxChannels playing channels; false when already running.
    bool start(int maxChannels);
    // Ends every channel and frees every sound and group; handles made before stay stale for good.
    void stop();
    [[nodiscard]] bool running() const { return isRunning; }

    // Null when not running or when source is null.
    AudioSound addSound(std::shared_ptr<FrameSource> source, bool stream, bool loop);
    void releaseSound(AudioSound sound);

    AudioGroup addGroup(std::string name);
    void nestGroup(AudioGroup parent, AudioGroup child);
    void setGroupVolume(AudioGroup group, float volume);
    [[nodiscard]] float groupVolume(AudioGroup group) const;
    void setGroupMute(AudioGroup group, bool muted);
    [[nodiscard]] bool groupMuted(AudioGroup group) const;
    void releaseGroup(AudioGroup group);

    [[nodiscard]] int channelsPlaying() const;
    bool play(AudioSound sound, AudioChannel& channel);
    void setVolume(AudioChannel channel, float volume);
    void setPan(AudioChannel channel, float pan);
    void setFrequency(AudioChannel channel, float hertz);
    void setGroup(AudioChannel channel, AudioGroup group);
    [[nodiscard]] bool isPlaying(AudioChannel channel) const;
    void stopChannel(AudioChannel channel);
    [[nodiscard]] std::optional<ChannelInfo> describe(AudioChannel channel) const;

    // Writes frames stereo frames (interleaved, left first) of every playing channel mixed, clipped to [-1, 1].
    void mix(float* out, std::size_t frames);
    // Moves every playing channel on by frames output frames, producing nothing: the silent sink.
    void skip(std::uint64_t frames);
    // Frees the channels that ended while mixing, and with them their hold on the data. Main thread only, so
    // the last hold on released data is never dropped on the audio thread.
    void freeEnded();

private:
    struct SoundEntry {
        std::shared_ptr<FrameSource> source;
        bool stream = false;
        bool loop = false;
        AudioChannel streamChannel; // a stream's current channel; null for sounds
    };

    struct GroupEntry {
        std::string name;
        float volume = 1.0f;
        bool muted = false;
        AudioGroup parent; // null when under no group
    };

    struct Voice {
        std::shared_ptr<FrameSource> source; // held here too, so released data plays on
        std::uint64_t end = 0;               // the data's length, in position units
        std::uint64_t position = 0;          // in 1/2^32 frames of the data
        std::uint64_t step = 0;              // position units per output frame
        float volume = 1.0f;
        float pan = 0.0f;
        float frequency = 0.0f;
        AudioGroup group;
        bool loop = false;
    };

    [[nodiscard]] float gainOf(const Voice& voice) const;
    static void setStep(Voice& voice, float hertz);
    // Both move the voice on and say whether it has now ended.
    static bool mixVoice(Voice& voice, float gain, float* out, std::size_t frames);
    static bool skipVoice(Voice& voice, std::uint64_t frames);

    SlotTable<AudioSound, SoundEntry> sounds;
    SlotTable<AudioGroup, GroupEntry> groups;
    SlotTable<AudioChannel, Voice> voices;
    int maxPlaying = 0;
    bool isRunning = false;
};

} // namespace platform::audio
