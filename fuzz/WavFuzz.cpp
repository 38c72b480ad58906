// The WAV reader: a whole decode and a looping stream with reads, seeks and restarts, then both mixed.

#include "fuzz/AudioFileExercise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::exerciseAudioFile({data, size}, "audio.wav");
    return 0;
}
