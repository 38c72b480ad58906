#pragma once
// A sound effect described by a .sound file: the audio file, loaded whole, with the channel group it plays
// under and its volume, pan and pitch. A resource: ResourceManager::get<Sound>(fileName) hands out a shared
// handle to the one Sound of that file. Game code plays, stops, re-levels and re-pitches it.
//
// The .sound file is a JSON object:
//   "Meta":     "SoundFile" (the audio file), "Channel" ("ch_MUSIC": Music, "ch_FX": Sound Effects,
//               anything else: no group)
//   "Settings": "Volume" (0 to 1), "Pan" (-1 to 1), "Frequency" (a multiple of BaseFrequency)
// A missing key keeps the field's default.

#include <memory>
#include <string>

#include "platform/Audio.h"

namespace DEVizedu2 {

class Serializer;

class Sound {
public:
    // The playback rate at frequency 1, in frames a second: a factor of 1.1 plays at 52800 Hz.
    static constexpr float BaseFrequency = 48000.0f;
    static constexpr const char* MusicChannel = "ch_MUSIC";
    static constexpr const char* EffectsChannel = "ch_FX";

    // Reads the description; then, while the sound system runs, loads the audio file.
    explicit Sound(const std::string& fileName);
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    virtual ~Sound();

    // Starts the sound on a new channel with its volume, pan, frequency and group. Nothing happens while the
    // sound system is down, when the audio file did not load, or when maxChannels channels already play. A
    // channel still playing from an earlier play plays on, forgotten.
    void play();
    // Keeps v for later plays and applies it to the channel while it plays.
    void setVolume(float v);
    // The same for the frequency factor.
    void setFrequency(float f);
    // Stops the channel and forgets it.
    void stop();
    [[nodiscard]] bool isPlaying() const;

    platform::AudioSound sound;        // null when the file did not load or the sound system was down
    platform::AudioChannel channel;    // the last play's channel; null before the first play and after stop
    platform::AudioGroup channelGroup; // Music, Sound Effects, or null: under no group
    float volume = 1.0f;               // channel volume, 0 to 1
    float pan = 0.0f;                  // -1 left to 1 right
    float frequency = 1.0f;            // playback rate as a multiple of BaseFrequency
    std::string soundFile;             // the audio file

protected:
    // For Stream, which reads and loads on its own terms.
    Sound() = default;
    // Opens and parses the description, then reads it with readMeta; false when the file does not open.
    bool loadMetaFile(const std::string& fileName);
    // "Meta" then "Settings"; the reader's current value is the document.
    virtual void readMeta(Serializer& serializer);
};

// Plays the sound when there is one: an empty handle (a description that did not open) stays silent.
void playSound(const std::shared_ptr<Sound>& sound);

} // namespace DEVizedu2
