#pragma once
// Files the draw-device tests make for themselves: small pictures and effect containers in a temporary
// folder that goes with the object.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace drawtest {

// One texel as written: red, green, blue, alpha.
struct Texel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};

class TempFolder {
public:
    TempFolder()
        : root(std::filesystem::temp_directory_path() /
               ("zv-draw-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++)))
    {
        std::filesystem::create_directories(root);
    }
    ~TempFolder() { std::filesystem::remove_all(root); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] std::string path(const std::string& name) const { return (root / name).string(); }

    std::string writeText(const std::string& name, const std::string& text) const
    {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }

    // Texels row by row, the top row first.
    std::string writePng(const std::string& name, int width, int height, const std::vector<Texel>& texels) const
    {
        stbi_write_png(path(name).c_str(), width, height, 4, texels.data(), width * 4);
        return path(name);
    }

    std::string writeJpg(const std::string& name, int width, int height) const
    {
        std::vector<Texel> grey(static_cast<std::size_t>(width * height), Texel{128, 128, 128, 255});
        stbi_write_jpg(path(name).c_str(), width, height, 4, grey.data(), 90);
        return path(name);
    }

private:
    static int& counter()
    {
        static int made = 0;
        return made;
    }

    std::filesystem::path root;
};

} // namespace drawtest
