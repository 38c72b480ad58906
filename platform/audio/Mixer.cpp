/*
 * Keeps sounds, groups and voices in three slot tables and sums the live voices into clipped
 * stereo. Playing a sound copies its source pointer into a new voice, which then moves on through
 * mix or skip until its position reaches its end. Those two only retire an ended voice; freeEnded,
 * called by play and by the owner, lets go of it. Group settings are read while mixing by walking
 * up the parents, so a change also reaches voices already playing.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/WideUnsigned.h"

namespace platform::audio {
namespace {

constexpr int FractionBits = 32;
constexpr std::uint64_t FractionMask = (std::uint64_t{1} << FractionBits) - 1;
// One position unit in frames, 2^-32, which a double holds exactly.
constexpr double FractionScale = 1.0 / static_cast<double>(std::uint64_t{1} << FractionBits);
// Longer data would overflow the fixed-point position (about 12 hours at 48000 frames a second).
constexpr std::uint64_t MaxSourceFrames = std::uint64_t{1} << 31;

float clampUnit(float value)
{
    // The negated test also catches NaN, which fails every ordered comparison, and turns it into
    // 0.
    if (!(value > 0.0f)) {
        return 0.0f;
    }
    return value < 1.0f ? value : 1.0f;
}

float clampPan(float pan)
{
    // std::clamp would hand a NaN back unchanged, so it becomes the centre first.
    if (std::isnan(pan)) {
        return 0.0f;
    }
    return std::clamp(pan, -1.0f, 1.0f);
}

} // namespace

bool Mixer::start(int maxChannels)
{
    if (isRunning) {
        return false;
    }
    maxPlaying = maxChannels;
    isRunning = true;
    return true;
}

void Mixer::stop()
{
    voices.freeAll();
    sounds.freeAll();
    groups.freeAll();
    isRunning = false;
}

AudioSound Mixer::addSound(std::shared_ptr<FrameSource> source, bool stream, bool loop)
{
    // Below 2^31 frames, the end shifted by 32 bits stays under 2^63, and the largest step, 1024
    // frames or 2^42 units, can be added without wrapping. Length 0 is refused because a loop
    // takes its position modulo the end.
    if (!isRunning || !source || source->length() == 0 || source->length() >= MaxSourceFrames) {
        return {};
    }
    // Looping is kept for streams alone: a plain sound asked to loop plays once.
    return sounds.add(SoundEntry{std::move(source), stream, stream && loop, {}});
}

void Mixer::releaseSound(AudioSound sound)
{
    SoundEntry* entry = sounds.find(sound);
    if (!entry) {
        return;
    }
    // A looping stream would never reach its end, so it could never be stopped again.
    if (entry->loop) {
        stopChannel(entry->streamChannel);
    }
    sounds.free(sound.slot);
}

AudioGroup Mixer::addGroup(std::string name)
{
    if (!isRunning) {
        return {};
    }
    return groups.add(GroupEntry{std::move(name), 1.0f, false, {}});
}

void Mixer::nestGroup(AudioGroup parent, AudioGroup child)
{
    GroupEntry* childEntry = groups.find(child);
    if (!childEntry || !groups.find(parent)) {
        return;
    }
    // Climbs from the new parent to the top; meeting the child there would close a ring, so the
    // call is dropped. With B under A, nesting A under B starts at B, reaches A and returns. A
    // group nested under itself stops at the first step.
    for (AudioGroup above = parent; const GroupEntry* entry = groups.find(above); above = entry->parent) {
        if (above == child) {
            return;
        }
    }
    childEntry->parent = parent;
}

void Mixer::setGroupVolume(AudioGroup group, float volume)
{
    if (GroupEntry* entry = groups.find(group)) {
        entry->volume = clampUnit(volume);
    }
}

float Mixer::groupVolume(AudioGroup group) const
{
    const GroupEntry* entry = groups.find(group);
    return entry ? entry->volume : 0.0f;
}

void Mixer::setGroupMute(AudioGroup group, bool muted)
{
    if (GroupEntry* entry = groups.find(group)) {
        entry->muted = muted;
    }
}

bool Mixer::groupMuted(AudioGroup group) const
{
    const GroupEntry* entry = groups.find(group);
    return entry && entry->muted;
}

void Mixer::releaseGroup(AudioGroup group)
{
    if (groups.find(group)) {
        groups.free(group.slot);
    }
}

int Mixer::channelsPlaying() const
{
    int count = 0;
    for (std::size_t index = 0; index < voices.size(); ++index) {
        count += voices.isLive(index) ? 1 : 0;
    }
    return count;
}

bool Mixer::play(AudioSound sound, AudioChannel& channel)
{
    SoundEntry* entry = sounds.find(sound);
    if (!entry) {
        return false;
    }
    freeEnded();
    if (channelsPlaying() >= maxPlaying) {
        return false;
    }
    // A stream has one voice at a time, so playing it again ends the earlier one. The limit is
    // tested before this: when it is reached, a restart is refused and the earlier voice plays on.
    if (entry->stream) {
        stopChannel(entry->streamChannel);
    }
    // Done before the voice enters the table, so mixing never asks it for frames of unprepared
    // data.
    entry->source->prepare();
    Voice voice;
    voice.source = entry->source;
    voice.end = voice.source->length() << FractionBits;
    voice.loop = entry->loop;
    // The output rate as the starting frequency gives a step of 2^32, one source frame per output
    // frame.
    setStep(voice, static_cast<float>(Audio::OutputRate));
    channel = voices.add(std::move(voice));
    if (entry->stream) {
        entry->streamChannel = channel;
    }
    return true;
}

void Mixer::setVolume(AudioChannel channel, float volume)
{
    if (Voice* voice = voices.find(channel)) {
        voice->volume = clampUnit(volume);
    }
}

void Mixer::setPan(AudioChannel channel, float pan)
{
    if (Voice* voice = voices.find(channel)) {
        voice->pan = clampPan(pan);
    }
}

void Mixer::setFrequency(AudioChannel channel, float hertz)
{
    if (Voice* voice = voices.find(channel)) {
        setStep(*voice, hertz);
    }
}

void Mixer::setGroup(AudioChannel channel, AudioGroup group)
{
    if (Voice* voice = voices.find(channel)) {
        // Stored unchecked: gainOf and describe look the handle up at each use, and one that no
        // longer resolves counts as no group.
        voice->group = group;
    }
}

bool Mixer::isPlaying(AudioChannel channel) const
{
    return voices.find(channel) != nullptr;
}

void Mixer::stopChannel(AudioChannel channel)
{
    if (voices.find(channel)) {
        voices.free(channel.slot);
    }
}

std::optional<ChannelInfo> Mixer::describe(AudioChannel channel) const
{
    const Voice* voice = voices.find(channel);
    if (!voice) {
        return std::nullopt;
    }
    ChannelInfo info;
    info.volume = voice->volume;
    info.pan = voice->pan;
    info.frequency = voice->frequency;
    info.group = groups.find(voice->group) ? voice->group : AudioGroup{};
    info.gain = gainOf(*voice);
    // mixVoice wraps a loop only when it needs the next frame, so the stored position may lie at
    // or past the end between calls.
    const std::uint64_t position = voice->loop ? voice->position % voice->end : voice->position;
    info.position = static_cast<double>(position) * FractionScale;
    return info;
}

void Mixer::mix(float* out, std::size_t frames)
{
    std::fill(out, out + frames * OutputChannels, 0.0f);
    for (std::size_t index = 0; index < voices.size(); ++index) {
        if (!voices.isLive(index)) {
            continue;
        }
        Voice& voice = voices.at(index);
        const float gain = gainOf(voice);
        // A silent channel only moves on, so a muted stream costs no decoding.
        const bool ended = gain > 0.0f ? mixVoice(voice, gain, out, frames) : skipVoice(voice, frames);
        if (ended) {
            voices.retire(index);
        }
    }
    // Clipping waits for the full sum: 0.8 + 0.7 - 0.6 gives 0.9, where clipping after each voice
    // would give 0.4.
    for (std::size_t i = 0; i < frames * OutputChannels; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

void Mixer::skip(std::uint64_t frames)
{
    for (std::size_t index = 0; index < voices.size(); ++index) {
        if (voices.isLive(index) && skipVoice(voices.at(index), frames)) {
            voices.retire(index);
        }
    }
}

void Mixer::freeEnded()
{
    voices.freeRetired();
}

// A voice at 0.5 in a group at 0.5 under one at 0.8 gets 0.2. A mute on the way up gives exactly
// 0, which makes mix skip the voice. A parent that no longer resolves ends the walk, so groups
// above it stop counting.
float Mixer::gainOf(const Voice& voice) const
{
    float gain = voice.volume;
    // Nesting never makes a loop; the bound only guards against a table in an unforeseen state.
    std::size_t depth = 0;
    for (const GroupEntry* entry = groups.find(voice.group); entry && depth <= groups.size();
         entry = groups.find(entry->parent), ++depth) {
        if (entry->muted) {
            return 0.0f;
        }
        gain *= entry->volume;
    }
    return gain;
}

void Mixer::setStep(Voice& voice, float hertz)
{
    const float highest = MaxFrequencyFactor * static_cast<float>(Audio::OutputRate);
    // Zero, negative and NaN all give step 0: the voice holds its place and does not end by
    // itself. 24000 Hz gives half a frame, a step of 2^31.
    voice.frequency = hertz > 0.0f ? std::min(hertz, highest) : 0.0f;
    const double framesPerOutputFrame = static_cast<double>(voice.frequency) / Audio::OutputRate;
    voice.step = static_cast<std::uint64_t>(std::llround(framesPerOutputFrame / FractionScale));
}

bool Mixer::mixVoice(Voice& voice, float gain, float* out, std::size_t frames)
{
    // Balance: the far side fades out as the pan moves away from it, the near side stays whole.
    const float leftGain = gain * std::min(1.0f, 1.0f - voice.pan);
    // At pan 0.5 the left gain is halved, while the right, which would be 1.5 times, is held at 1.
    const float rightGain = gain * std::min(1.0f, 1.0f + voice.pan);
    FrameSource& source = *voice.source;
    const std::uint64_t length = source.length();
    for (std::size_t k = 0; k < frames; ++k) {
        if (voice.position >= voice.end) {
            if (!voice.loop) {
                return true;
            }
            // A remainder, since one step can pass a short loop's end several times: 1024 frames
            // cross a 100-frame loop ten times.
            voice.position %= voice.end;
        }
        // Position 2.25 frames splits into index 2 and fraction 0.25, so the output takes three
        // quarters of frame 2 and one quarter of frame 3.
        const std::uint64_t index = voice.position >> FractionBits;
        const auto fraction = static_cast<float>(static_cast<double>(voice.position & FractionMask) * FractionScale);
        // The frame after the last is the first again in a loop; a sound that ends holds its last.
        std::uint64_t next = index + 1;
        if (next >= length) {
            next = voice.loop ? 0 : index;
        }
        float left0 = 0.0f;
        float right0 = 0.0f;
        float left1 = 0.0f;
        float right1 = 0.0f;
        source.frame(index, left0, right0);
        source.frame(next, left1, right1);
        out[k * OutputChannels] += (left0 + (left1 - left0) * fraction) * leftGain;
        out[k * OutputChannels + 1] += (right0 + (right1 - right0) * fraction) * rightGain;
        voice.position += voice.step;
    }
    // The last step may have reached the end after the loop's own test. Without this check the
    // voice would end one call later than under skipVoice.
    return !voice.loop && voice.position >= voice.end;
}

bool Mixer::skipVoice(Voice& voice, std::uint64_t frames)
{
    // The product can outgrow 64 bits: a step of 2^42 over 2^22 frames is already 2^64.
    WideUnsigned position = static_cast<WideUnsigned>(voice.step) * frames + voice.position;
    if (position >= voice.end) {
        if (!voice.loop) {
            voice.position = voice.end;
            return true;
        }
        position %= voice.end;
    }
    // Now below the end, and so below 2^63: narrowing loses nothing.
    voice.position = static_cast<std::uint64_t>(position);
    return false;
}

} // namespace platform::audio
