#pragma once
// An animation resource (.anim): a sprite sheet and its frames in playing order, each with its delay.

#include <memory>
#include <string>
#include <vector>

namespace DEVizedu2 {

class Serializer;
class SpriteSheet;
struct SpriteSheetFrame;

struct AnimationFrame {
    float delay = 0.0f;                     // seconds the frame is shown
    const SpriteSheetFrame* frame = nullptr; // into the sheet; null when the sheet has no frame of that name
};

class Animation {
public:
    explicit Animation(const std::string& path);
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;
    ~Animation();

    // Reads the file when it opens.
    void load();

    std::string name;
    std::string path; // the file name, also the cache key
    std::shared_ptr<SpriteSheet> sheet;
    std::vector<AnimationFrame> frames; // in file order; none when the sheet did not load

private:
    void read(Serializer& serializer);
};

} // namespace DEVizedu2
