/*
 * Counts texels whose alpha byte is not 255 by a table of running sums, built once and then read
 * at four corners for each rectangle. An unusable picture leaves the table empty, which within()
 * answers with -1.
 */
#include "platform/shared/TranslucentTexels.h"

namespace platform {

TranslucentTexels::TranslucentTexels(std::span<const std::uint8_t> rgba, int width, int height)
{
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return;
    this->width = width;
    this->height = height;
    const auto stride = static_cast<std::size_t>(width) + 1;
    // The extra first row and column stay 0, so a rectangle at the picture's edge needs no special
    // case.
    sums.assign(stride * (static_cast<std::size_t>(height) + 1), 0);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        std::uint32_t row = 0;
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            row += rgba[(y * static_cast<std::size_t>(width) + x) * 4 + 3] != 0xFF ? 1 : 0;
            sums[(y + 1) * stride + x + 1] = sums[y * stride + x + 1] + row;
        }
    }
}

std::int64_t TranslucentTexels::within(const Rect& area) const
{
    if (sums.empty() || !areaInside(area, width, height))
        return -1;
    const std::int64_t left = area.x;
    const std::int64_t top = area.y;
    const std::int64_t right = left + area.width;
    const std::int64_t bottom = top + area.height;
    const auto stride = static_cast<std::int64_t>(width) + 1;
    const auto at = [&](std::int64_t x, std::int64_t y) {
        return static_cast<std::int64_t>(sums[static_cast<std::size_t>(y * stride + x)]);
    };
    // The part above and left of the area is subtracted twice, so it is added back once.
    return at(right, bottom) - at(left, bottom) - at(right, top) + at(left, top);
}

} // namespace platform
