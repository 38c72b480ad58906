#pragma once
// The title screen: a painted background, the rocking game logo and a one-entry window in a scroll through
// which the entries slide sideways (New Game, Continue once the tutorial is done, Credits, Quit), with falling
// petals and the title music. Built in code when entered; it runs in normal time, its tweens on the objects'
// own action components.

#include <memory>

#include "engine/core/GameState.h"
#include "engine/math/Vec2.h"

namespace DEVizedu2 {
class Sound;
class Stream;
namespace Objects {
class Menu;
class MenuItem;
class TexturedNode;
} // namespace Objects
} // namespace DEVizedu2

namespace ZarkinVask {

class ConfirmationMenu;

namespace Menu {

inline constexpr DEVizedu2::Vec2 titleItemOrigin{0.0f, -170.0f};      // where the current entry rests
inline constexpr DEVizedu2::Vec2 titleItemStep{400.0f, 0.0f};         // from one entry to the next
inline constexpr DEVizedu2::Vec2 titleScrollSideOffset{200.0f, 0.0f}; // the scroll's ends from the origin

inline constexpr const char* TutorialLevelFile = "Resources/Levels/tutorial.qfl";

class TitleScreen : public DEVizedu2::GameState {
public:
    TitleScreen();
    ~TitleScreen() override;

    void load() override {}
    // Builds the scene and starts the music.
    void initialize() override;
    // The keys; dt is not used.
    void update(float dt) override;
    // The petals go with the particle manager's emitters.
    void free() override;
    void unload() override {}

    void newGame(DEVizedu2::Objects::MenuItem* item);
    void continueGame(DEVizedu2::Objects::MenuItem* item);
    void showCredits(DEVizedu2::Objects::MenuItem* item);
    void askQuit(DEVizedu2::Objects::MenuItem* item);
    void confirmNewGame(DEVizedu2::Objects::MenuItem* item);
    void closeNewGameConfirmation(DEVizedu2::Objects::MenuItem* item);
    void closeQuitConfirmation(DEVizedu2::Objects::MenuItem* item);

    ConfirmationMenu* newGameConfirmation = nullptr; // managed
    ConfirmationMenu* quitConfirmation = nullptr;    // managed
    std::shared_ptr<DEVizedu2::Sound> moveSound;
    std::shared_ptr<DEVizedu2::Sound> selectSound;
    std::shared_ptr<DEVizedu2::Sound> newGameSound;
    std::shared_ptr<DEVizedu2::Stream> music;
    bool creditsShown = false; // the still credits picture is shown
    DEVizedu2::Objects::Menu* menu = nullptr;
    DEVizedu2::Objects::TexturedNode* rightArrow = nullptr;
    DEVizedu2::Objects::TexturedNode* leftArrow = nullptr;
    DEVizedu2::Objects::TexturedNode* creditsPicture = nullptr;
    DEVizedu2::Objects::TexturedNode* creditsHint = nullptr;

private:
    void buildBackground();
    void buildEntries();
    void buildScroll();
    void buildArrow(DEVizedu2::Objects::TexturedNode*& arrow, float side);
    // Slides the current entry out and the next one in; direction +1 moves to the next entry.
    void slide(int direction);
    void stopMusic();
    void startTutorial();
};

} // namespace Menu
} // namespace ZarkinVask
