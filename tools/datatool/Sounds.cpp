// Sounds synthesised from short recipes into 16-bit mono WAV at 48000 Hz (the rate the game plays at a
// "Frequency" of 1). A recipe is a length and a list of notes, written one by one or as sequences of note
// names; each note is an oscillator with a pitch glide, an envelope and optional filters. A looping sound
// (music) wraps what rings past its end onto its start. Noise comes from
// a generator seeded by the recipe, so a recipe always gives the same samples.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <stdexcept>

#include "tools/datatool/Generators.h"

namespace datatool {

namespace {

// Used both for the synthesis times and in the WAV header, so pitch and length stay right if it
// changes.
constexpr int SampleRate = 48000;
constexpr double Pi = 3.14159265358979323846;

// Times are in seconds and frequencies in Hz. The defaults are what a recipe gets for keys it
// leaves out, and one Note also serves as the pattern for the notes of a sequence.
struct Note {
    double at = 0, duration = 0.1;
    std::string wave = "sine";
    double frequency = 440, glideTo = 0; // glideTo 0: no glide
    double gain = 1;
    double attack = 0.005, decay = 0, release = 0.02; // decay: time constant of an exponential fall, 0 = none
    double lowpass = 0, lowpassTo = 0, highpass = 0;   // cut-off frequencies, 0 = no filter
    double vibratoRate = 0, vibratoDepth = 0;          // depth as a fraction of the frequency
    std::vector<double> harmonics{1.0};                 // amplitude of partial k + 1
};

// Note names: a letter, an optional '#' or 'b', an octave; A4 is 440 Hz.
double noteFrequency(const std::string& name)
{
    // Semitones are counted up from C, where an octave number begins, so A is 9 and B is 11.
    static const int semitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw std::runtime_error("note \"" + name + "\" must be like C4, F#3 or Bb5");
    // An accidental may step outside 0 to 11: Cb4 gives -1, which lands on B3 without special
    // handling.
    int semitone = semitoneOfLetter[name[0] - 'A'];
    size_t pos = 1;
    if (name[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (name[pos] == 'b') {
        --semitone;
        ++pos;
    }
    int octave = std::stoi(name.substr(pos));
    // F#3 has semitone 6, so 6 - 9 + (3 - 4) * 12 = -15 semitones from A4, about 185 Hz.
    int fromA4 = semitone - 9 + (octave - 4) * 12;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

// The key serves only the error text. Zero and negative numbers are refused because glides divide
// by the frequency and raise the ratio to a power.
double frequencyOf(const Json::Value& value, const char* key)
{
    if (value.isString())
        return noteFrequency(value.asString());
    if (value.isNumeric() && value.asDouble() > 0)
        return value.asDouble();
    throw std::runtime_error(std::string("\"") + key + "\" must be a frequency in Hz or a note name");
}

// Overwrites only the fields whose keys are present, since each default is the note's current
// value.
void readNote(const Json::Value& json, Note& note)
{
    note.at = numberOr(json, "at", note.at);
    note.duration = numberOr(json, "dur", note.duration);
    note.wave = stringOr(json, "wave", note.wave);
    if (json.isMember("freq"))
        note.frequency = frequencyOf(json["freq"], "freq");
    if (json.isMember("to"))
        note.glideTo = frequencyOf(json["to"], "to");
    note.gain = numberOr(json, "gain", note.gain);
    note.attack = numberOr(json, "attack", note.attack);
    note.decay = numberOr(json, "decay", note.decay);
    note.release = numberOr(json, "release", note.release);
    note.lowpass = numberOr(json, "lowpass", note.lowpass);
    note.lowpassTo = numberOr(json, "lowpassTo", note.lowpassTo);
    note.highpass = numberOr(json, "highpass", note.highpass);
    if (json.isMember("vibrato")) {
        const Json::Value& vibrato = json["vibrato"];
        note.vibratoRate = requireNumber(vibrato, "rate");
        note.vibratoDepth = requireNumber(vibrato, "depth");
    }
    if (json.isMember("harmonics")) {
        // A given list replaces the default partial instead of adding to it, so an empty list
        // makes the note silent.
        note.harmonics.clear();
        for (const Json::Value& amplitude : json["harmonics"])
            note.harmonics.push_back(amplitude.asDouble());
    }
    // Unknown names must be stopped here, because the oscillator treats anything it does not
    // recognise as noise.
    static const char* waves[] = {"sine", "square", "saw", "triangle", "noise"};
    if (std::find(std::begin(waves), std::end(waves), note.wave) == std::end(waves))
        throw std::runtime_error("\"wave\" must be sine, square, saw, triangle or noise");
    // Rendering divides by the duration to get the progress of glides and filter sweeps.
    if (note.duration <= 0)
        throw std::runtime_error("\"dur\" must be positive");
}

// A sequence: "notes" is a text of steps separated by spaces, each a note name, "-" for a rest, with an
// optional ":k" for k steps; "note" gives the other note keys; notes last "legato" of their steps.
void readSequence(const Json::Value& json, std::vector<Note>& notes)
{
    double start = numberOr(json, "start", 0);
    double step = requireNumber(json, "step");
    double legato = numberOr(json, "legato", 0.9);
    int repeat = static_cast<int>(numberOr(json, "repeat", 1));
    // The start, duration and frequency of the pattern are replaced for each step, but its
    // frequency still matters as the reference for the glide.
    Note pattern;
    if (json.isMember("note"))
        readNote(json["note"], pattern);
    std::string text = requireString(json, "notes");
    double time = start;
    for (int pass = 0; pass < repeat; ++pass) {
        // The text is read afresh on each pass while time runs on, so repeats follow one another
        // without a gap.
        std::istringstream tokens(text);
        std::string token;
        while (tokens >> token) {
            double steps = 1;
            size_t colon = token.find(':');
            if (colon != std::string::npos) {
                // The step count may be a fraction. With a step of 0.25 and legato 0.9, "C4:2"
                // sounds for 0.45 seconds and moves time on by 0.5.
                steps = std::stod(token.substr(colon + 1));
                token = token.substr(0, colon);
            }
            if (token != "-") {
                Note note = pattern;
                note.at = time;
                note.duration = step * steps * legato;
                note.frequency = noteFrequency(token);
                // The glide is carried over as an interval, not as a fixed target: a pattern going
                // from 440 to 880 makes every note rise by an octave from its own pitch.
                if (pattern.glideTo > 0)
                    note.glideTo = note.frequency * pattern.glideTo / pattern.frequency;
                notes.push_back(note);
            }
            // Rests advance the time as well, which is all they do.
            time += step * steps;
        }
    }
}

// A xorshift generator. A zero state would stay zero for good, so a zero seed is swapped for a
// fixed nonzero one.
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    double next() // -1 to 1
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The state runs from 1 to 4294967295, and the divisor is half that maximum, so the result
        // lies just above -1 up to exactly 1.
        return state / 2147483647.5 - 1.0;
    }

private:
    uint32_t state;
};

// The phase is counted in cycles, not radians, and only its fraction matters. Noise ignores the
// phase and draws a new value on each call, so the pitch of a noise note has no effect on its
// sound.
double oscillator(const std::string& wave, double phase, Noise& noise)
{
    double cycle = phase - std::floor(phase);
    if (wave == "sine")
        return std::sin(2 * Pi * cycle);
    if (wave == "square")
        return cycle < 0.5 ? 1.0 : -1.0;
    if (wave == "saw")
        return 2 * cycle - 1;
    if (wave == "triangle")
        return cycle < 0.5 ? 4 * cycle - 1 : 3 - 4 * cycle;
    return noise.next();
}

// Adds one note into the mix, leaving what is already there, so notes may overlap. The order is
// oscillators, low-pass, high-pass, then envelope and gain; samples beyond the end of the mix are
// dropped.
void renderNote(const Note& note, uint32_t seed, std::vector<double>& mix)
{
    Noise noise(seed);
    size_t first = static_cast<size_t>(std::llround(note.at * SampleRate));
    size_t count = static_cast<size_t>(std::llround(note.duration * SampleRate));
    double low = 0, highState = 0;
    // Each partial keeps a running phase. Computing it as frequency times t would make the wave
    // jump whenever a glide or vibrato changes the frequency.
    std::vector<double> phases(note.harmonics.size(), 0.0);
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
        double t = static_cast<double>(i) / SampleRate;
        double progress = t / note.duration;
        double frequency = note.frequency;
        // The glide is even in pitch, not in Hz: halfway from 220 to 880 the frequency is 440.
        if (note.glideTo > 0)
            frequency *= std::pow(note.glideTo / note.frequency, progress);
        if (note.vibratoRate > 0)
            frequency *= 1 + note.vibratoDepth * std::sin(2 * Pi * note.vibratoRate * t);
        double sample = 0;
        for (size_t k = 0; k < note.harmonics.size(); ++k) {
            phases[k] += frequency * static_cast<double>(k + 1) / SampleRate;
            sample += note.harmonics[k] * oscillator(note.wave, phases[k], noise);
        }
        if (note.lowpass > 0) {
            double cutoff = note.lowpass;
            if (note.lowpassTo > 0)
                cutoff *= std::pow(note.lowpassTo / note.lowpass, progress);
            // One-pole filter: the state moves a fixed share of the way towards the input. A
            // cut-off of 1000 Hz gives a share of about 0.123 per sample, and the exponential
            // keeps it between 0 and 1 for any positive cut-off.
            low += (1 - std::exp(-2 * Pi * cutoff / SampleRate)) * (sample - low);
            sample = low;
        }
        if (note.highpass > 0) {
            // The high-pass tracks the slow part with the same kind of filter and subtracts it,
            // working on the output of the low-pass.
            highState += (1 - std::exp(-2 * Pi * note.highpass / SampleRate)) * (sample - highState);
            sample -= highState;
        }
        // Attack, decay and release are multiplied together, so they may overlap in a short note.
        // A zero attack starts at full level and avoids a division by zero.
        double envelope = note.attack > 0 ? std::min(1.0, t / note.attack) : 1.0;
        if (note.decay > 0)
            envelope *= std::exp(-t / note.decay);
        double left = note.duration - t;
        // The release lies inside the duration. For a note of 0.1 seconds with a release of 0.02,
        // the factor is 0.5 at 0.09 seconds.
        if (note.release > 0 && left < note.release)
            envelope *= left / note.release;
        mix[first + i] += note.gain * envelope * sample;
    }
}

std::vector<unsigned char> encodeWav(const std::vector<int16_t>& samples)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + samples.size() * 2);
    // Shifting writes the low byte first, as WAV requires, whatever the byte order of the machine.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        bytes.push_back(static_cast<unsigned char>(v));
        bytes.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto putTag = [&](const char* tag) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(tag[i]));
    };
    uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    putTag("RIFF");
    // The RIFF size leaves out the first eight bytes, its own tag and size: 44 - 8 = 36 header
    // bytes plus the data.
    put32(36 + dataSize);
    putTag("WAVE");
    putTag("fmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(SampleRate);
    // Bytes per second, followed by bytes per frame and bits per sample. These three and the
    // channel count must change together.
    put32(SampleRate * 2);
    put16(2);
    put16(16);
    putTag("data");
    put32(dataSize);
    for (int16_t sample : samples)
        put16(static_cast<uint16_t>(sample));
    return bytes;
}

void makeSound(const Json::Value& entry, Context& context)
{
    std::string output = requireString(entry, "output");
    double length = requireNumber(entry, "length");
    double peak = numberOr(entry, "peak", 0.8);
    double fade = numberOr(entry, "fade", 0.002);
    uint32_t seed = static_cast<uint32_t>(numberOr(entry, "seed", 1));
    if (length <= 0 || length > 600)
        throw std::runtime_error("\"length\" must be 0 to 600 seconds");

    std::vector<Note> notes;
    // Either list may be left out: a missing member reads as a null value, which loops zero times.
    for (const Json::Value& json : entry["notes"]) {
        Note note;
        readNote(json, note);
        notes.push_back(note);
    }
    for (const Json::Value& json : entry["sequences"])
        readSequence(json, notes);

    // A loop's notes may ring past its end: they are rendered whole and their tails laid over its start, so
    // the last sample leads into the first without a click.
    bool loop = entry.isMember("loop") && entry["loop"].asBool();
    size_t frames = static_cast<size_t>(std::llround(length * SampleRate));
    double end = length;
    if (loop)
        for (const Note& note : notes)
            end = std::max(end, note.at + note.duration);
    // The extra sample leaves room for a note's start and length both being rounded up.
    std::vector<double> mix(static_cast<size_t>(std::llround(end * SampleRate)) + 1, 0.0);
    // The index is mixed into the seed so that noise notes in one recipe differ. Unsigned
    // arithmetic wraps, which keeps this well defined. Inserting a note shifts the index, and so
    // the noise, of those after it, including the sequences.
    for (size_t i = 0; i < notes.size(); ++i)
        renderNote(notes[i], seed * 2654435761u + static_cast<uint32_t>(i) * 40503u + 1u, mix);
    // A tail longer than the loop wraps more than once: with 100 frames, sample 250 is added to
    // sample 50. This must happen before the resize, which discards everything past the end.
    for (size_t i = frames; i < mix.size(); ++i)
        if (loop)
            mix[i % frames] += mix[i];
    mix.resize(frames);
    // Fading the ends would leave a dip at the seam of a loop.
    if (loop)
        fade = 0;

    // Measured after the tails are folded in, since they can raise the peak.
    double loudest = 0;
    for (double sample : mix)
        loudest = std::max(loudest, std::fabs(sample));
    // Scales the loudest sample to "peak". Silence keeps a scale of 1 to avoid dividing by zero,
    // and a "peak" of 0 turns the scaling off.
    double scale = (peak > 0 && loudest > 0) ? peak / loudest : 1.0;
    // The default fade of 0.002 seconds is 96 samples. The ramp is linear from both ends, so the
    // first and last samples are 0 and the one at index 48 has half its level.
    size_t fadeSamples = static_cast<size_t>(fade * SampleRate);
    std::vector<int16_t> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        double value = mix[i] * scale;
        size_t fromEnd = mix.size() - 1 - i;
        if (fadeSamples > 0 && std::min(i, fromEnd) < fadeSamples)
            value *= static_cast<double>(std::min(i, fromEnd)) / static_cast<double>(fadeSamples);
        // Clamping comes first so that an unscaled mix above full level saturates instead of
        // overflowing the 16-bit range.
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
    }
    context.writeOutput(output, encodeWav(samples));
}

} // namespace

void generateSounds(const Json::Value& entries, Context& context)
{
    for (const Json::Value& entry : entries) {
        // Read before the try block so that the handler can name the sound; an entry without it
        // fails with no prefix.
        std::string output = requireString(entry, "output");
        try {
            makeSound(entry, context);
        } catch (const std::exception& error) {
            throw std::runtime_error(output + ": " + error.what());
        }
    }
}

} // namespace datatool
