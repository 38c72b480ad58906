#pragma once
// Sound output: sounds, streams, channels and channel groups on one mixer of ours.
// Backends: platform/sdl/SdlAudio (the mixer in the SDL audio callback, or the silent sink when no device
// opens), platform/headless/SilentAudio (the mixer on a silent sink advanced by the program's clock).
//
// Every object is named by a small handle. A handle carries the generation of its slot, which goes up each
// time the object ends or the slot is reused, so a handle kept past its object's end matches nothing: a query
// on it answers "nothing there" and every call on it does nothing. A default-made handle names nothing.

#include <cstdint>
#include <string>

namespace platform {

template <typename Kind>
struct AudioHandle {
    std::uint32_t slot = 0;       // index into the system's table of that kind
    std::uint32_t generation = 0; // the slot's generation when the handle was made; 0: no object

    [[nodiscard]] explicit operator bool() const { return generation != 0; }
    friend bool operator==(const AudioHandle&, const AudioHandle&) = default;
};

// Audio data the system holds: a sound (decoded whole, plays on any number of channels at once) or a stream
// (decoded as it plays, on one channel at a time).
using AudioSound = AudioHandle<struct AudioSoundKind>;
// One playing instance of a sound; ends by itself at the end of the data unless it loops.
using AudioChannel = AudioHandle<struct AudioChannelKind>;
// A named volume and mute that apply to its channels and, through nesting, to the groups below it.
using AudioGroup = AudioHandle<struct AudioGroupKind>;

class Audio {
public:
    // Frames a second of the output. A channel at this frequency plays its data one frame per output frame,
    // whatever rate the file was made at.
    static constexpr int OutputRate = 48000;

    virtual ~Audio() = default;

    // Starts the system with room for maxChannels channels playing at once. False when it already runs.
    virtual bool init(int maxChannels) = 0;
    // Once per sub-step: a clock-driven sink catches up with the clock; channels that ended are freed.
    virtual void update() = 0;
    // Stops every channel and frees every sound and group; every handle made so far goes stale.
    virtual void close() = 0;

    // Null when the system is not running or the file cannot be read as WAV (16-bit PCM) or Ogg Vorbis.
    [[nodiscard]] virtual AudioSound createSound(const std::string& file) = 0;
    [[nodiscard]] virtual AudioSound createStream(const std::string& file, bool loop) = 0;
    // The handle goes stale at once; channels still playing the data play on to their end, except a looping
    // stream's, which would never end and stops here.
    virtual void releaseSound(AudioSound sound) = 0;

    // A group starts at volume 1, not muted, under no other group.
    [[nodiscard]] virtual AudioGroup createGroup(const std::string& name) = 0;
    // child's channels are then also scaled by parent's volume and silenced by parent's mute. A nesting that
    // would make a loop is refused.
    virtual void addGroup(AudioGroup parent, AudioGroup child) = 0;
    virtual void setGroupVolume(AudioGroup group, float volume) = 0; // clamped to [0, 1]
    [[nodiscard]] virtual float groupVolume(AudioGroup group) const = 0; // the group's own volume; 0 when stale
    virtual void setGroupMute(AudioGroup group, bool muted) = 0;
    // Its channels and child groups are left under no group.
    virtual void releaseGroup(AudioGroup group) = 0;

    [[nodiscard]] virtual int channelsPlaying() const = 0;
    // Starts the sound on a new channel at volume 1, pan 0, frequency OutputRate, under no group, and writes
    // the channel. A stream already playing ends on its old channel and starts again from its beginning.
    // Nothing is played and channel is left as it was (false) when the sound is stale or maxChannels are
    // already playing.
    virtual bool play(AudioSound sound, AudioChannel& channel) = 0;
    virtual void setVolume(AudioChannel channel, float volume) = 0; // clamped to [0, 1]
    virtual void setPan(AudioChannel channel, float pan) = 0;       // -1 left to 1 right, clamped
    // Data frames a second, absolute: 1.1 × OutputRate plays 10 % faster and higher and ends sooner.
    virtual void setFrequency(AudioChannel channel, float hertz) = 0;
    // A null group puts the channel under no group, where no group's volume or mute reaches it.
    virtual void setGroup(AudioChannel channel, AudioGroup group) = 0;
    // False once the channel's sound has ended or it was stopped: the only end-of-sound signal.
    [[nodiscard]] virtual bool isPlaying(AudioChannel channel) const = 0;
    virtual void stop(AudioChannel channel) = 0;
};

} // namespace platform
