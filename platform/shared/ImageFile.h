#pragma once
// Image files for textures: PNG and JPG, read through stb_image.

#include <optional>
#include <string>
#include <vector>

#include "platform/Window.h"

namespace platform {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba; // four bytes a texel, straight alpha, the top row first
};

// The size from the file's header alone; none when the file does not open or is no PNG or JPG.
[[nodiscard]] std::optional<Size> readImageSize(const std::string& path);

// The whole image as RGBA; false when the file does not open or does not decode.
[[nodiscard]] bool decodeImage(const std::string& path, DecodedImage& out);

} // namespace platform
