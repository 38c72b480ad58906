#pragma once
// How many texels of a picture are not wholly opaque (alpha below 255) in any rectangle, in constant time:
// a summed-area table over the picture, one count per texel corner.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Window.h"

namespace platform {

class TranslucentTexels {
public:
    TranslucentTexels() = default;
    // Red, green, blue and alpha bytes, the top row first; a picture whose bytes do not match its size
    // counts as empty.
    TranslucentTexels(std::span<const std::uint8_t> rgba, int width, int height);

    // The count inside the area (texels, origin top left); -1 for an area without texels or one reaching
    // outside the picture.
    [[nodiscard]] std::int64_t within(const Rect& area) const;
    [[nodiscard]] bool empty() const { return sums.empty(); }

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> sums; // (width + 1) x (height + 1): the count above and left of each corner
};

} // namespace platform
