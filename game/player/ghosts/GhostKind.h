#pragma once
// The five kinds of usable ghost. A ghost carries its kind; an inventory slot that was never given one holds
// Empty.

namespace ZarkinVask {

enum class GhostKind : int {
    Empty = -1,
    Sticky = 0,
    Bomb = 1,
    Rocket = 2,
    Turtle = 3,
    Balloon = 4,
};

inline constexpr int GhostKindCount = 5;

} // namespace ZarkinVask
