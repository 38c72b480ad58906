#pragma once

namespace DEVizedu2 {

// The largest integer not above x. Values beyond the range of int give its nearest end, and NaN gives 0,
// so a stray coordinate never makes an undefined conversion.
[[nodiscard]] int floorToInt(float x);

} // namespace DEVizedu2
