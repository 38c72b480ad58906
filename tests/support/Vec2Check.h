#pragma once
// Comparing vectors in tests: EXPECT_TRUE(sameVec2(actual, expected)) prints both on a mismatch.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Vec2.h"

namespace testsupport {

// Equal to within a millionth of the larger component (or of 1 near zero).
inline ::testing::AssertionResult sameVec2(const DEVizedu2::Vec2& actual, const DEVizedu2::Vec2& expected)
{
    const auto close = [](float a, float b) {
        return std::fabs(a - b) <= 1e-6f * std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b)));
    };
    if (close(actual.x, expected.x) && close(actual.y, expected.y)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x
                                         << ", " << expected.y << ")";
}

} // namespace testsupport
