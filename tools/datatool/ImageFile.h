#pragma once
// PNG and JPG encoding of straight RGBA pixels. stb_image_write writes no time stamp or other varying chunk,
// so the same pixels always give the same bytes.

#include <string>
#include <vector>

namespace datatool {

// The format follows the extension of the name: ".png" or ".jpg". JPG drops the alpha channel.
std::vector<unsigned char> encodeImage(const std::string& name, int width, int height,
                                       const std::vector<unsigned char>& rgba, int jpgQuality = 90);

} // namespace datatool
