#pragma once
// The level's collectable counter: the collectables picked up, the collectables in the level and the label
// that shows them as count/total.

#include <memory>
#include <string>

namespace DEVizedu2 {
class Label;
}

namespace ZarkinVask {

// The "ScoreFontFile" of the settings file: the font of every HUD and world-map label; empty when absent.
[[nodiscard]] std::string readScoreFontFile(const std::string& settingsFile);

class ScoreCounter {
public:
    // Builds the label in the settings' score font; it reads 0/0.
    ScoreCounter();
    ScoreCounter(const ScoreCounter&) = delete;
    ScoreCounter& operator=(const ScoreCounter&) = delete;
    virtual ~ScoreCounter();

    // Each stores its number and shows count/total.
    void setCount(unsigned value);
    void setTotal(unsigned value);

    unsigned count = 0; // collectables picked up
    unsigned total = 0; // collectables in the level
    std::unique_ptr<DEVizedu2::Label> label; // owned

private:
    void showNumbers();
};

} // namespace ZarkinVask
