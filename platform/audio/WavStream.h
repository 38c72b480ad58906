#pragma once
// A streamed WAV file, read from the file as it plays: only the header is read when it is opened, then the
// samples a block at a time as the channel reaches them, so a long piece of music costs neither a whole read
// nor a whole conversion when a level loads.

#include <memory>
#include <string>

#include "platform/audio/FrameSource.h"

namespace platform::audio {

// Null when the file does not open or is no playable WAV file with at least one whole frame.
[[nodiscard]] std::shared_ptr<FrameSource> openWavStream(const std::string& file);

} // namespace platform::audio
