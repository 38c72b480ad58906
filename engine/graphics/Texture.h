#pragma once
// An image file as a cached resource, with its device texture. A file that does not open draws the error
// picture instead.

#include <memory>
#include <string>

#include "engine/graphics/VirtualRenderer.h"

namespace DEVizedu2 {

inline constexpr const char* ErrorTextureFile = "Resources/error.png";

class Texture {
public:
    // The cache answers a request for a file that does not open with this file's entry.
    static constexpr const char* missingFileFallback = ErrorTextureFile;

    // Asks the renderer of the running core for the device texture; without a graphics system it has none.
    explicit Texture(const std::string& path);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    bool missing = false; // the file did not open: the device texture is made from the error picture
    std::string path;     // the file name, also the cache key
    std::unique_ptr<VirtualTexture> handle; // null when no graphics system existed
};

} // namespace DEVizedu2
