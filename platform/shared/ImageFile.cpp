#include "platform/shared/ImageFile.h"

#include <cstring>

// The one place stb_image is compiled; the data holds PNG and JPG pictures only.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>

namespace platform {

namespace {
constexpr int RgbaChannels = 4;
}

std::optional<Size> readImageSize(const std::string& path)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info(path.c_str(), &width, &height, &channels) || width <= 0 || height <= 0)
        return std::nullopt;
    return Size{width, height};
}

bool decodeImage(const std::string& path, DecodedImage& out)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, RgbaChannels);
    if (!pixels)
        return false;
    out.width = width;
    out.height = height;
    std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * RgbaChannels;
    out.rgba.resize(bytes);
    std::memcpy(out.rgba.data(), pixels, bytes);
    stbi_image_free(pixels);
    return true;
}

} // namespace platform
