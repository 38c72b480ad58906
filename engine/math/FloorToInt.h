#pragma once

#include <cmath>
#include <limits>

namespace DEVizedu2 {

// The largest integer not above x. Values beyond the range of int give its nearest end, and NaN gives 0,
// so a stray coordinate never makes an undefined conversion. Inline: the tile passes call it for every
// body's cells each step.
[[nodiscard]] inline int floorToInt(float x)
{
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    if (std::isnan(x))
        return 0;
    // 2^31 is the first float above every int; -2^31 is itself an int.
    if (x >= 2147483648.0f)
        return highest;
    if (x < -2147483648.0f)
        return lowest;
    const int truncated = static_cast<int>(x);
    if (x < 0.0f && static_cast<float>(truncated) != x)
        return truncated - 1;
    return truncated;
}

} // namespace DEVizedu2
