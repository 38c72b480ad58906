#pragma once
// The options panel the pause menu opens: the window size (only while windowed), full screen on or off, the
// music and sound-effects volumes, and Return. Every change takes effect at once on the window or the channel
// groups and lives on for the rest of the run; nothing is written to a file. The panel steps its own tweens,
// because the game is paused while it is shown.

#include <array>
#include <memory>
#include <vector>

#include "engine/actions/ActionList.h"
#include "engine/math/Vec2.h"
#include "engine/objects/GameObject.h"

namespace DEVizedu2 {
class Sound;
class Win32;
namespace Objects {
class Menu;
class MenuItem;
class Sprite;
class TexturedNode;
} // namespace Objects
} // namespace DEVizedu2

namespace ZarkinVask::Menu {

// The read-out of one volume: eleven pictures of a bar, of which the one matching the volume is shown.
class VolumeBar {
public:
    static constexpr int Steps = 10; // picture n shows a volume of n tenths

    // The pictures on the HUD, all invisible; the one of the volume (clamped to 0 to 1) is chosen.
    explicit VolumeBar(float volume);

    // The picture of the volume (clamped to 0 to 1) is shown in place of the old one.
    void setVolume(float volume);
    // Tweens of every picture to the bar's position, or out of sight below it; not blocking.
    [[nodiscard]] DEVizedu2::ActionList* slideInList() const;
    [[nodiscard]] DEVizedu2::ActionList* slideOutList() const;

    [[nodiscard]] int visibleIndex() const;

    std::vector<DEVizedu2::Objects::TexturedNode*> bars; // by tenths of volume; managed
    DEVizedu2::Objects::TexturedNode* visibleBar = nullptr; // the picture of the current volume
    DEVizedu2::Vec2 position;                              // where the pictures rest while the panel is in
};

class OptionsLayer : public DEVizedu2::GameObject {
public:
    struct WindowSize {
        int width;
        int height;
    };
    // Index 0 is pictured as the wide size, index 1 as the 4:3 one.
    static constexpr std::array<WindowSize, 2> windowSizes{{{1225, 720}, {1024, 768}}};
    static constexpr float VolumeStep = 0.1f;
    // Left or Right held longer than this repeats the volume step every update.
    static constexpr float HoldRepeatDelay = 0.4f;
    // Lanes of the panel's own list.
    static constexpr int NoteLane = 0;
    static constexpr int PieceLane = 1;
    static constexpr int CursorLane = 2;
    static constexpr int BumpLane = 3;

    // Built hidden and slid out, with the volumes the run keeps.
    OptionsLayer();
    ~OptionsLayer() override;

    // The tweens, then keys while open (not in the update right after opening). dt is not used.
    void update(float dt) override;

    // Opens on Return.
    void open();
    // The Return entry: slides out (with the close sound) and hides; the pause menu comes back.
    void close(DEVizedu2::Objects::MenuItem* item);

    void toggleResolution();
    void toggleFullscreen();
    void changeMusicVolume(float step);
    void changeEffectsVolume(float step);

    void showAll(bool visible);
    void slideIn();
    void slideOut();
    void moveCursor(DEVizedu2::Objects::MenuItem* item);
    void bumpUp(DEVizedu2::Objects::MenuItem* item);
    void bumpDown(DEVizedu2::Objects::MenuItem* item);

    [[nodiscard]] DEVizedu2::Objects::MenuItem* entry(int index) const;
    // The entries by their place in the panel.
    enum EntryIndex { Resolution = 0, Fullscreen, Music, SoundEffects, Return, EntryCount };

    bool isOpen = false;
    bool skipNextUpdate = true; // the next open update only clears this
    float musicVolume = 1.0f;   // 0 to 1, as the run keeps it
    float effectsVolume = 1.0f;
    int resolutionIndex = 0; // into windowSizes; 0 for every new panel
    float holdTimer = 0.0f;  // seconds Left or Right has been held
    bool noteShown = false;  // the resolution note is shown
    DEVizedu2::ActionList actions;
    DEVizedu2::Objects::Sprite* cursor = nullptr;
    DEVizedu2::Objects::TexturedNode* background = nullptr;
    DEVizedu2::Objects::TexturedNode* onPicture = nullptr;
    DEVizedu2::Objects::TexturedNode* offPicture = nullptr;
    std::array<DEVizedu2::Objects::TexturedNode*, 2> resolutionPictures{};
    DEVizedu2::Objects::TexturedNode* resolutionNote = nullptr;
    std::unique_ptr<VolumeBar> musicBar;
    std::unique_ptr<VolumeBar> effectsBar;
    std::shared_ptr<DEVizedu2::Sound> moveSound;
    std::shared_ptr<DEVizedu2::Sound> selectSound;
    std::shared_ptr<DEVizedu2::Sound> openSound;
    std::shared_ptr<DEVizedu2::Sound> closeSound;
    DEVizedu2::Objects::Menu* menu = nullptr;

private:
    [[nodiscard]] bool isCurrent(int index) const;
    void readKeys();
    void sideKeys();
    void updateNote();
    void showFullscreenState(bool fullScreen);
};

// The game's window; null without a user-interface system.
[[nodiscard]] DEVizedu2::Win32* gameWindow();

} // namespace ZarkinVask::Menu
