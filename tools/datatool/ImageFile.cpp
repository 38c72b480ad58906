/*
 * Encodes pixels wholly in memory: stb_image_write hands its output to appendBytes, which gathers
 * it in the vector that encodeImage returns. Writing the file is left to the caller.
 */
#include "tools/datatool/ImageFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include <stdexcept>

namespace datatool {

namespace {

// The encoder may deliver a picture in several pieces, so each is added at the end.
void appendBytes(void* context, void* data, int size)
{
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

bool endsWith(const std::string& text, const std::string& ending)
{
    // The length test comes first because the unsigned subtraction would wrap for a short text.
    // Case counts: ".PNG" does not match ".png".
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

} // namespace

std::vector<unsigned char> encodeImage(const std::string& name, int width, int height,
                                       const std::vector<unsigned char>& rgba, int jpgQuality)
{
    std::vector<unsigned char> bytes;
    int ok = 0;
    if (endsWith(name, ".png")) {
        // This is a global of the stb library, so it stays set for later calls.
        stbi_write_png_compression_level = 9;
        ok = stbi_write_png_to_func(appendBytes, &bytes, width, height, 4, rgba.data(), width * 4);
    } else if (endsWith(name, ".jpg")) {
        // Colours are copied unblended, so a transparent pixel shows its stored colour in the JPG.
        std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
        for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i)
            for (int c = 0; c < 3; ++c)
                rgb[i * 3 + c] = rgba[i * 4 + c];
        ok = stbi_write_jpg_to_func(appendBytes, &bytes, width, height, 3, rgb.data(), jpgQuality);
    } else {
        throw std::runtime_error(name + ": pictures are .png or .jpg");
    }
    if (!ok)
        throw std::runtime_error(name + ": cannot encode");
    return bytes;
}

} // namespace datatool
