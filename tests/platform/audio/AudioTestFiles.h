/*
 * Gives the audio tests a temporary folder and small WAV files to put in it. wavBytes builds a
 * whole file in memory from the little-endian writers, samples first because the header needs
 * their size, and writeBytes puts the bytes on disk.
 */
#pragma once
// Audio files the tests make for themselves.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace audiotest {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable string;
        // afterwards it holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "zv-audio-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        root = pattern;
    }
    ~TempFolder()
    {
        // The overload with an error code does not report a failed removal by throwing, which
        // would end the program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    // A copy would remove the same folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] std::string file(const std::string& name) const { return (root / name).string(); }

private:
    std::filesystem::path root;
};

// Low byte first: 0x1234 is written as 34 12.
inline void put16(std::string& out, unsigned value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

inline void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A RIFF WAVE file of 16-bit PCM (interleaved samples), with the format fields as given.
inline std::string wavBytes(int channels, const std::vector<std::int16_t>& samples, int bitsPerSample = 16,
                            int formatTag = 1, std::uint32_t sampleRate = 48000)
{
    std::string data;
    for (std::int16_t sample : samples) {
        // Going through the unsigned type keeps the bit pattern of negative samples: -1 becomes FF
        // FF.
        put16(data, static_cast<std::uint16_t>(sample));
    }
    std::string out = "RIFF";
    // Counts what follows this field: WAVE, the format chunk with its header, the data header and
    // the samples. 100 samples give 36 + 200 = 236.
    put32(out, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + data.size()));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, static_cast<unsigned>(formatTag));
    put16(out, static_cast<unsigned>(channels));
    put32(out, sampleRate);
    // Bytes a second: 48000 for 16-bit mono gives 96000.
    put32(out, sampleRate * static_cast<std::uint32_t>(channels * bitsPerSample / 8));
    put16(out, static_cast<unsigned>(channels * bitsPerSample / 8));
    put16(out, static_cast<unsigned>(bitsPerSample));
    out += "data";
    put32(out, static_cast<std::uint32_t>(data.size()));
    return out + data;
}

inline void writeWav(const std::string& path, int channels, const std::vector<std::int16_t>& samples)
{
    writeBytes(path, wavBytes(channels, samples));
}

// frames frames of mono audio, every sample value.
inline std::vector<std::int16_t> constantSamples(std::size_t frames, std::int16_t value)
{
    return std::vector<std::int16_t>(frames, value);
}

// Maps 16384 to 0.5 and -32768 to -1; the largest value, 32767, stays just under 1.
constexpr float sampleValue(std::int16_t value)
{
    return static_cast<float>(value) / 32768.0f;
}

} // namespace audiotest
