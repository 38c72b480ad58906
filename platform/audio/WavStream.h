#pragma once
// WAV files whose samples are read from the file after it is opened, when they are needed: only the header is
// read when the file is opened. A streamed file is read a block at a time as the channel reaches it, so a long
// piece of music costs neither a whole read nor a whole conversion when a level loads; a sound is read whole
// when it first plays, so the dozens of sounds a level's objects make ready cost nothing until they are heard.

#include <memory>
#include <string>

#include "platform/audio/FrameSource.h"

namespace platform::audio {

// Null when the file does not open or is no playable WAV file with at least one whole frame.
[[nodiscard]] std::shared_ptr<FrameSource> openWavStream(const std::string& file);
// The same conditions; the samples are read and converted whole on the first prepare or frame. A file that
// no longer reads then plays as silence.
[[nodiscard]] std::shared_ptr<FrameSource> openWavSound(const std::string& file);

} // namespace platform::audio
