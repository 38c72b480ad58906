#pragma once
// The level's background layers, read from the level file's "Parallax" section; each follows the camera by
// its own factor per axis.

#include <vector>

namespace DEVizedu2 {
class Parallax;
class Serializer;
} // namespace DEVizedu2

namespace ZarkinVask {

class LevelParallax {
public:
    LevelParallax() = default;
    LevelParallax(const LevelParallax&) = delete;
    LevelParallax& operator=(const LevelParallax&) = delete;
    virtual ~LevelParallax();

    // Replaces the layers with those of the document's "Parallax" array, in order.
    void load(DEVizedu2::Serializer& s);
    // Each layer's node at camera * offset + position, per axis.
    void update();
    // Deletes every layer with its node.
    void clear();

    std::vector<DEVizedu2::Parallax*> layers; // owned
};

} // namespace ZarkinVask
