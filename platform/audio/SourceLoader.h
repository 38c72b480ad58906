#pragma once
// Reads an audio file into what a channel plays. The format is told by the file's first bytes, not its name.
//
// A sound is decoded whole: it is short and may play on many channels at once. A streamed Ogg Vorbis file is
// held encoded in memory and decoded as it plays: music runs for minutes, and decoded at 48000 stereo float
// frames a second it would take about 23 MB a minute, while reading it from memory keeps file access off the
// audio thread. A streamed WAV file is read from the file as it plays (platform/audio/WavStream.h).

#include <memory>
#include <string>

#include "platform/audio/FrameSource.h"

namespace platform::audio {

// Null when the file does not open or holds no playable audio.
[[nodiscard]] std::shared_ptr<FrameSource> loadSource(const std::string& file, bool streamed);

} // namespace platform::audio
