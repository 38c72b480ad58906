#pragma once
// Ogg Vorbis, mono or stereo, through Debian's reference decoder (libvorbisfile). A sound decodes the whole
// file at once; a stream keeps the encoded file in memory and decodes it as it plays
// (platform/audio/SourceLoader.h says why).

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/audio/FrameSource.h"
#include "platform/audio/PcmSource.h"

namespace platform::audio {

[[nodiscard]] bool looksLikeOgg(std::span<const unsigned char> bytes);
// Empty when the bytes are no Vorbis file of one or two channels, or decode to no frame.
[[nodiscard]] std::optional<PcmData> decodeVorbis(std::span<const unsigned char> bytes);
// Null in the same cases, and when the file does not tell its length or cannot seek.
[[nodiscard]] std::shared_ptr<FrameSource> openVorbisStream(std::vector<unsigned char> bytes);

} // namespace platform::audio
