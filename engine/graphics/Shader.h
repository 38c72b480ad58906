#pragma once
// An effect file as a cached resource, with its device effect. The cache gives an empty handle for a file
// that does not open; a file that does not build keeps no device effect and is not drawn with.

#include <memory>
#include <string>

#include "engine/graphics/VirtualRenderer.h"

namespace DEVizedu2 {

inline constexpr const char* DefaultShaderFile = "Resources/default.fx";
inline constexpr const char* TileShaderFile = "Resources/tile.fx";
inline constexpr const char* DebugShaderFile = "Resources/debug.fx";

class Shader {
public:
    // Asks the renderer of the running core for the device effect; without a graphics system it has none.
    explicit Shader(const std::string& path);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    std::string path;                      // the file name, also the cache key
    std::unique_ptr<VirtualShader> handle; // null when the effect did not build or no graphics system existed
    int passCount = 0;                     // the device effect starts with it
};

} // namespace DEVizedu2
