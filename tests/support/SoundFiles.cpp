/*
 * Builds sound data in memory as strings: a WAV file put together field by field, and the JSON
 * text describing a sound. Both functions hand back the bytes and write no file, so the caller
 * decides where they go. Numbers in the WAV pass through put16 and put32, which fix the byte order
 * whatever the machine's own is.
 */
#include "tests/support/SoundFiles.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <sstream>

namespace testsupport {
namespace {

constexpr std::uint32_t FramesPerSecond = 48000;
constexpr unsigned BytesPerSample = 2;

// Low byte first, as RIFF requires; bits above the low 16 are dropped. 0xBB80 goes out as 80 BB.
void put16(std::string& out, unsigned value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

} // namespace

std::string toneWavBytes(double seconds, double toneHertz, double amplitude)
{
    // Rounded to the nearest whole frame: 0.5 s gives 24000 frames, so 48000 bytes of samples.
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * FramesPerSecond));
    std::string data;
    data.reserve(frames * BytesPerSample);
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        const double phase = 2.0 * std::numbers::pi * toneHertz * frame / FramesPerSecond;
        // The amplitude has to stay within -1 to 1 for the scaled value to fit 16 bits.
        const auto sample = static_cast<std::int16_t>(std::lround(amplitude * 32767.0 * std::sin(phase)));
        put16(data, static_cast<std::uint16_t>(sample));
    }
    std::string out = "RIFF";
    // The RIFF size counts what follows it: "WAVE" (4), the fmt chunk's header (8) and body (16),
    // the data chunk's header (8) and the samples, so 36 plus the data.
    put32(out, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + data.size()));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, FramesPerSecond);
    put32(out, FramesPerSecond * BytesPerSample);
    put16(out, BytesPerSample);
    put16(out, BytesPerSample * 8);
    out += "data";
    put32(out, static_cast<std::uint32_t>(data.size()));
    return out + data;
}

std::string soundFileText(const SoundDescription& description)
{
    std::ostringstream text;
    text << "{\n  \"Meta\": {";
    // Stays empty until a member is written, so leaving out the first ones never puts a comma at
    // the front.
    const char* separator = "";
    if (description.soundFile) {
        text << "\"SoundFile\": \"" << *description.soundFile << "\"";
        separator = ", ";
    }
    if (description.channel) {
        text << separator << "\"Channel\": \"" << *description.channel << "\"";
    }
    text << "},\n  \"Settings\": {";
    separator = "";
    // Captures the separator by reference, so a number written here also puts the comma before
    // whatever comes next, Loop included.
    const auto number = [&](const char* key, const std::optional<double>& value) {
        if (value) {
            text << separator << "\"" << key << "\": " << *value;
            separator = ", ";
        }
    };
    number("Volume", description.volume);
    number("Pan", description.pan);
    number("Frequency", description.frequency);
    if (description.loop) {
        text << separator << "\"Loop\": " << (*description.loop ? "true" : "false");
    }
    text << "}\n}\n";
    return text.str();
}

} // namespace testsupport
