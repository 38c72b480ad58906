/*
 * Checks the count of texels with alpha below 255 inside a rectangle of an RGBA picture. picture()
 * supplies the same 48 bytes to both tests, with two such texels.
 */
#include "platform/shared/TranslucentTexels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using platform::Rect;
using platform::TranslucentTexels;

// A 4 x 3 picture, opaque but for the texels marked: alpha 0 at (1, 0) and 254 at (3, 2).
std::vector<std::uint8_t> picture()
{
    std::vector<std::uint8_t> rgba(4 * 3 * 4, 0xFF);
    // A texel's alpha is at (y * width + x) * 4 + 3: byte 7 here, and byte 47, the last one,
    // below.
    rgba[(0 * 4 + 1) * 4 + 3] = 0;
    rgba[(2 * 4 + 3) * 4 + 3] = 254;
    return rgba;
}

struct AreaCase {
    const char* label;
    Rect area;
    // -1 stands for a refused area, apart from 0 for an area that is wholly opaque.
    std::int64_t count;
};

TEST(TranslucentTexelsTest, CountsTheTexelsBelowFullAlphaInsideAnAreaAndRefusesAreasOutside)
{
    const std::vector<std::uint8_t> rgba = picture();
    const TranslucentTexels texels(rgba, 4, 3);
    // Added to x = 2 this width no longer fits an int, so an edge check must not rely on that sum.
    const int big = std::numeric_limits<int>::max();
    for (const AreaCase& c : {
             AreaCase{"whole", {0, 0, 4, 3}, 2},
             AreaCase{"oneClearTexel", {1, 0, 1, 1}, 1},
             AreaCase{"almostOpaqueCounts", {3, 2, 1, 1}, 1},
             AreaCase{"opaqueBlock", {0, 1, 3, 2}, 0},
             AreaCase{"leftColumn", {0, 0, 1, 3}, 0},
             AreaCase{"empty", {1, 1, 0, 2}, -1},
             AreaCase{"negativeWidth", {2, 0, -1, 1}, -1},
             AreaCase{"pastTheRightEdge", {2, 0, 3, 1}, -1},
             AreaCase{"aboveTheTop", {0, -1, 1, 1}, -1},
             AreaCase{"wrapsPastIntMax", {2, 0, big, 1}, -1},
         }) {
        EXPECT_EQ(texels.within(c.area), c.count) << c.label;
    }
}

TEST(TranslucentTexelsTest, APictureWhoseBytesDoNotMatchItsSizeCountsAsEmpty)
{
    const std::vector<std::uint8_t> rgba = picture();
    // A 4 x 4 picture needs 64 bytes and there are 48, so within() refuses even the first texel.
    EXPECT_TRUE(TranslucentTexels(rgba, 4, 4).empty());
    EXPECT_TRUE(TranslucentTexels(rgba, 0, 3).empty());
    EXPECT_EQ(TranslucentTexels(rgba, 4, 4).within({0, 0, 1, 1}), -1);
    EXPECT_FALSE(TranslucentTexels(rgba, 4, 3).empty());
}

} // namespace
