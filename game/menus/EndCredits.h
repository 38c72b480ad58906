#pragma once
// The end credits: one scripted timeline of about 52 s. Lane 0 plays the ending theme and shows six pictures
// one after another behind a grey veil that lifts and falls; lane 1 shows eighteen cards of text pictures,
// each fading in picture by picture, holding, drifting and fading out, and last the game's logo. Petals fall
// throughout. The end of lane 0, or Escape, Enter or Space, returns to the title screen.

#include <array>
#include <memory>
#include <vector>

#include "engine/actions/ActionList.h"
#include "engine/core/GameState.h"

namespace DEVizedu2 {
class Stream;
namespace Objects {
class TexturedNode;
}
} // namespace DEVizedu2

namespace ZarkinVask {

class EndCredits : public DEVizedu2::GameState {
public:
    static constexpr const char* MusicFile = "Resources/Sounds/Music/Zeph_EndingTheme.sound";
    static constexpr int PictureCount = 6;
    static constexpr int SlideLane = 0;
    static constexpr int CardLane = 1;
    static constexpr int DriftLane = 3;

    EndCredits() = default;
    ~EndCredits() override;

    void load() override {}
    // Builds the pictures, the veil and the whole script, and starts the petals.
    void initialize() override;
    // The script advances with the frame's time; a skip key pressed ends the credits.
    void update(float dt) override;
    // Deletes the particle emitters.
    void free() override;
    void unload() override {}

    // Stops the theme and leaves for the title screen.
    void finish();
    // Appends one card to lane 1: its pictures stacked span apart around y 0 fade in 0.3 s apart, hold, and
    // fade out together.
    void addFadeGroup(const std::vector<DEVizedu2::Objects::TexturedNode*>& images, float span);
    // A list, not blocking, that drifts the card's first picture left and the others right for 5 s.
    [[nodiscard]] DEVizedu2::ActionList* addDriftList(const std::vector<DEVizedu2::Objects::TexturedNode*>& images);

    DEVizedu2::ActionList actions; // lane 0 the slideshow and the theme, lane 1 the cards
    std::array<DEVizedu2::Objects::TexturedNode*, PictureCount> pictures{}; // managed
    DEVizedu2::Objects::TexturedNode* overlay = nullptr;                   // the grey veil; managed
    std::shared_ptr<DEVizedu2::Stream> music;

private:
    void buildSlideshow();
    void buildCards();
};

} // namespace ZarkinVask
