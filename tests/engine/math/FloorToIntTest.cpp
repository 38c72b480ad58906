/*
 * Checks floorToInt against a table: negative fractions go down rather than toward zero, so -0.3
 * gives -1.
 */
#include "engine/math/FloorToInt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace DEVizedu2 {
namespace {

TEST(FloorToIntTest, LargestIntegerNotAbove)
{
    struct Case {
        float x;
        int floor;
    };
    // Converting 1e20 or NaN straight to int is undefined in C++; the expected results are the
    // nearest int limit and 0.
    const Case cases[] = {
        {2.7f, 2},
        {2.0f, 2},
        {0.0f, 0},
        {-0.0f, 0},
        {0.3f, 0},
        {-0.3f, -1},
        {-1.5f, -2},
        {-2.0f, -2},
        {-2.0001f, -3},
        {1e20f, std::numeric_limits<int>::max()},
        {-1e20f, std::numeric_limits<int>::min()},
        {-2147483648.0f, std::numeric_limits<int>::min()},
        {std::nanf(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(floorToInt(c.x), c.floor) << c.x;
}

} // namespace
} // namespace DEVizedu2
