#pragma once
// The game state that runs one playable level. It builds the level from its level file: the engine loads the
// "Objects" and "TileMap" sections through the level system, then the level reads its own sections
// ("Parallax" and "LevelConstants") and builds its HUD, parallax layers, music and constants. Each update it
// drives, in a fixed order, the shrine pointer, the end of the level, the parallax layers, the HUD and the
// camera zoom. The player, the ghosts and the level objects reach the running level through Level::current().

#include <memory>
#include <string>

#include "engine/core/GameState.h"
#include "engine/math/Vec2.h"
#include "game/flow/level/LevelFile.h"
#include "game/flow/level/LevelHUD.h"
#include "game/flow/level/LevelParallax.h"

namespace DEVizedu2 {
class ActionList;
class GameObject;
namespace Objects {
class TexturedNode;
}
} // namespace DEVizedu2

namespace ZarkinVask {

namespace Levels {

// The name of a level that loads nothing.
inline constexpr const char* NoLevelFile = "ERR_NOLEVEL";
// The zoom a level starts at and widens to while the player idles.
inline constexpr float IdleZoom = 1.25f;
// Seconds the end sequence lasts beyond one per grave in the level.
inline constexpr float EndTimeBeyondGraves = 2.0f;

class Level : public DEVizedu2::GameState {
public:
    explicit Level(const std::string& levelFile);
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    ~Level() override;

    // The running level: the game-state manager's current state when it is a level, else null.
    [[nodiscard]] static Level* current();

    void load() override {}
    void initialize() override;
    void update(float dt) override;
    void free() override;
    void unload() override {}

    // Builds the level from levelFile: objects and tile map, parallax, audio, HUD, constants, camera bounds.
    void loadLevelFile();

    // The camera follows (x, y) and zooms to zoom until cameraOverride is cleared; the zoom tween starts at
    // the next update.
    void focusCamera(float x, float y, float zoom);
    // The point lies strictly inside the view.
    [[nodiscard]] bool isOnScreen(float x, float y) const;
    // The end-of-level sequence, once finished is set.
    void updateLevelEnd(float dt);
    // One held ghost's farewell at the end: it fades away after index seconds and its dormant form rises from
    // where the player stands a second later. Returns that rising sprite; null when there is nothing to show.
    DEVizedu2::GameObject* spawnDormantGhost(DEVizedu2::GameObject* ghost, unsigned index);

    // Managed objects whose archetype type is one of the five graves, and "CollectableGhost".
    [[nodiscard]] static unsigned countGraves();
    [[nodiscard]] static unsigned countCollectables();

    bool paused = false;              // set by the ending; the update then only moves the parallax and the zoom
    bool cameraOverride = false;      // the camera follows overrideTarget and zooms to overrideZoom
    float overrideZoom = 1.0f;        // zoom under the override
    DEVizedu2::Vec2 overrideTarget;   // camera target under the override
    std::string levelFile;            // path of the level file
    bool levelFileRead = false;       // the level file opened and parsed whole
    std::unique_ptr<LevelHUD> hud;              // null until the level file is loaded
    std::unique_ptr<LevelConstants> constants;  // null until the level file is loaded
    std::unique_ptr<LevelAudio> audio;          // null until the level file is loaded
    std::unique_ptr<LevelParallax> parallax;    // null until the level file is loaded
    bool shrineFound = false;         // a shrine was found for the pointer
    bool pointerOn = true;            // settings "Level_PointerOn"
    bool pointerShown = false;        // the shrine pointer has faded in
    unsigned collectablesNeeded = 0;  // "CollectablesNeeded": before the pointer shows and the shrine accepts
    bool pointerInHud = false;        // settings "Level_PointerInHud"
    bool shrineOnScreen = false;      // the shrine is in view (the pointer is faded out)
    bool finished = false;            // set by the shrine when its seal shatters; starts the end sequence
    float endTimer = 0.0f;            // seconds left in the end sequence
    bool hasCameraBounds = false;     // both camera bounds were read
    bool playerActive = false;        // written by the player's states; drives the zoom rules
    float idleTimer = 0.0f;           // seconds the player has been idle
    float currentZoom = IdleZoom;     // handed to the graphics system every update
    float idleZoom = IdleZoom;        // reached after idling
    DEVizedu2::Vec2 cameraUpperLeft;  // left and top edges of the camera area (y up)
    DEVizedu2::Vec2 cameraLowerRight; // right and bottom edges
    std::unique_ptr<DEVizedu2::ActionList> levelActions; // the zoom tweens; a persistent list of the action system
    DEVizedu2::Objects::TexturedNode* pointerArrow = nullptr; // shrine pointer arrow (managed)
    DEVizedu2::Objects::TexturedNode* pointerIcon = nullptr;  // shrine pointer icon (managed)
    DEVizedu2::GameObject* shrine = nullptr;                  // the shrine the pointer aims at, not owned
    DEVizedu2::Objects::TexturedNode* endFade = nullptr;      // black overlay of the end sequence (managed)
    bool endStarted = false;          // the end sequence has done its first-update work

    // The pointer's arrow and icon, hidden, in the world or on the HUD as pointerInHud says; initialize calls
    // it when the level has a shrine.
    void setUpShrinePointer();

private:
    void findShrine();
    void updateShrinePointer();
    void updateZoom(float dt);
    void startZoomTween(float zoom, float seconds);
    void releaseLevelActions();
};

} // namespace Levels
} // namespace ZarkinVask
