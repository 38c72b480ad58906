// Writes the Ogg Vorbis seeds into the folder given: the project ships no Ogg file, so the seeds are tones,
// mono and stereo, short and a few decoding chunks long.

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/VorbisEncoding.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
        out << bytes;
        return static_cast<bool>(out);
    };
    std::vector<float> stereo;
    for (const float sample : testsupport::sineTone(6000, 660.0, 0.3f)) {
        stereo.push_back(sample);
        stereo.push_back(-sample);
    }
    const bool written = write("mono-short.ogg", testsupport::vorbisBytes(1, testsupport::sineTone(500, 440.0, 0.5f))) &&
                         write("mono.ogg", testsupport::vorbisBytes(1, testsupport::sineTone(5000, 300.0, 0.5f))) &&
                         write("stereo.ogg", testsupport::vorbisBytes(2, stereo));
    return written ? 0 : 1;
}
