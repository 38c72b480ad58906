#pragma once
// The pause menu of every level and of the world map: a scroll that drops into the middle of the screen over a
// darkened view, with seven entries. Escape opens and closes it. While it is open the game is frozen and the
// music turned down; the menu, its options panel, its how-to-play pages and its three yes/no dialogs keep
// moving because each steps its own tweens by a fixed amount per update.

#include <memory>
#include <string>

#include "engine/actions/ActionList.h"
#include "engine/objects/GameObject.h"

namespace DEVizedu2 {
class Sound;
namespace Objects {
class Menu;
class MenuItem;
class Sprite;
class TexturedNode;
} // namespace Objects
} // namespace DEVizedu2

namespace ZarkinVask {

class ConfirmationMenu;

// The yes choices of the pause menu's quit and return-to-map dialogs (the title's quit dialog uses the first).
// The main loop ends after this frame.
void quitGame(DEVizedu2::Objects::MenuItem* item);
// The world map becomes the next state, without a loading screen; the game stays paused until the map builds
// its own pause menu.
void goToWorldMap(DEVizedu2::Objects::MenuItem* item);

namespace Menu {

class HowToPlayScreen;
class OptionsLayer;

class PauseLayer : public DEVizedu2::GameObject {
public:
    // Lanes of the layer's own list.
    static constexpr int FadeLane = 0;
    static constexpr int ScrollLane = 1;
    static constexpr int CursorLane = 2;
    static constexpr int BumpLane = 3;
    // The music plays at this share of its volume while the menu is open.
    static constexpr float DuckedMusic = 0.3f;

    // Builds the menu, its sub-screens and its dialogs, all hidden; the game is unpaused (a state entered while
    // the game is paused is unpaused by building its pause menu).
    PauseLayer();
    // Takes the pause back if the menu still holds it, so a state switch while it is open leaves no game frozen.
    ~PauseLayer() override;

    // Keys while open, Escape, the return from a closed sub-screen, then the tweens. dt is not used.
    void update(float dt) override;

    void open();
    void close();

    void resume(DEVizedu2::Objects::MenuItem* item);
    void showOptions(DEVizedu2::Objects::MenuItem* item);
    void showHowToPlay(DEVizedu2::Objects::MenuItem* item);
    void showCredits(DEVizedu2::Objects::MenuItem* item);
    void askReturnToMap(DEVizedu2::Objects::MenuItem* item);
    void askReturnToTitle(DEVizedu2::Objects::MenuItem* item);
    void askQuit(DEVizedu2::Objects::MenuItem* item);
    void returnToMainMenu(DEVizedu2::Objects::MenuItem* item);
    void returnToTitle(DEVizedu2::Objects::MenuItem* item);

    // The sub-screens, made like the level's pause menu from an archetype file; null when it does not load.
    static OptionsLayer* createOptionsLayer(const std::string& archetypeFile);
    static HowToPlayScreen* createHowToPlayScreen(const std::string& archetypeFile);

    void showItems(bool visible);
    void scrollIn();
    void scrollOut();
    void moveCursor(DEVizedu2::Objects::MenuItem* item);

    // The menu is open, or one of its sub-screens holds the keys: the world map then reads none.
    [[nodiscard]] bool holdsKeys() const;
    [[nodiscard]] bool creditsShown() const;

    bool isOpen = false;        // the menu is open and takes keys
    bool subScreenOpen = false; // the options panel or a dialog holds the keys
    OptionsLayer* options = nullptr;      // managed; null when it could not be made
    HowToPlayScreen* howToPlay = nullptr; // managed; null when it could not be made
    DEVizedu2::Objects::TexturedNode* scroll = nullptr;
    DEVizedu2::Objects::TexturedNode* creditsPicture = nullptr;
    DEVizedu2::Objects::TexturedNode* creditsHint = nullptr;
    DEVizedu2::GameObject* dim = nullptr; // the darkening quad; null when its archetype does not load
    DEVizedu2::Objects::Sprite* cursor = nullptr;
    DEVizedu2::Objects::Menu* menu = nullptr;
    ConfirmationMenu* titleConfirmation = nullptr;
    ConfirmationMenu* quitConfirmation = nullptr;
    ConfirmationMenu* mapConfirmation = nullptr;
    DEVizedu2::ActionList actions; // the layer's own tweens
    std::shared_ptr<DEVizedu2::Sound> moveSound;
    std::shared_ptr<DEVizedu2::Sound> selectSound;
    std::shared_ptr<DEVizedu2::Sound> openSound;
    std::shared_ptr<DEVizedu2::Sound> closeSound;

private:
    void askWith(ConfirmationMenu* dialog);
    [[nodiscard]] bool anyDialogOpen() const;
    void readMenuKeys();
    void handleEscape();
};

// Pauses or unpauses the game: Core::paused and the suspension of the physics and behaviour systems.
void setGamePaused(bool paused);

} // namespace Menu
} // namespace ZarkinVask
