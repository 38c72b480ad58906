#pragma once
// Pieces the menus and screens share: the falling sakura petals of the title, the logos and the credits; the
// move sound with its random pitch; the bump of an item that became current and the brush-stroke cursor;
// reading whether a picture is shown; and the two volumes the options panel keeps for the whole run.

#include <memory>

#include "engine/math/Vec2.h"
#include "game/flow/worldmap/WorldMapObjects.h"

namespace DEVizedu2 {
class ActionList;
class GameObject;
class ParticleEmitter;
class Sound;
} // namespace DEVizedu2

namespace ZarkinVask {

// Menus that run while the game is paused step their own tweens and cursors by this much per update.
inline constexpr float MenuStep = 0.016f;

inline constexpr const char* MenuMoveSoundFile = "Resources/Sounds/FX/Menus/Menu_UpDown.sound";
inline constexpr const char* MenuSelectSoundFile = "Resources/Sounds/FX/Menus/Menu_Select.sound";
inline constexpr const char* ScrollOpenSoundFile = "Resources/Sounds/FX/Other/Scroll_Open.sound";
inline constexpr const char* ScrollCloseSoundFile = "Resources/Sounds/FX/Other/Scroll_Close.sound";
inline constexpr const char* BrushStrokeAnimation = "Resources/Objects/Menu_BrushStroke.anim";
inline constexpr const char* CreditsPictureTexture = "Resources/Textures/Credits.png";
inline constexpr const char* EscapeHintTexture = "Resources/Textures/Scroll_EscapeReturnHTP.png";

// Virtual-key codes the menus read.
namespace MenuKey {
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
} // namespace MenuKey

// A new endless petal emitter drifting in from the top left, not yet handed to the particle manager.
[[nodiscard]] DEVizedu2::ParticleEmitter* createPetalEmitter();
// The menu petals: made, added and run ahead by 2 s unless an emitter made this way is remembered.
void addMenuPetalsOnce();
// Forgets the remembered menu emitter (the particle manager deleted it), so the next call makes a new one.
void forgetMenuPetals();
// A petal emitter of its own for the end credits, run ahead by 30 s.
void addCreditsPetals();

// Plays the sound at a random pitch between 0.8 and 1.05.
void playMoveSound(const std::shared_ptr<DEVizedu2::Sound>& sound);

// On the lane: the item jumps by offset at once and springs back to where it stands now.
void bumpItem(DEVizedu2::ActionList& actions, DEVizedu2::GameObject* item, DEVizedu2::Vec2 offset, int lane);
// The cursor's stroke starts painting again from its first frame.
void restartCursor(DEVizedu2::GameObject* cursor);
// The cursor's stroke advances by one menu step.
void stepCursor(DEVizedu2::GameObject* cursor);

// The object's picture is shown; false without an object or a picture.
[[nodiscard]] bool isVisible(const DEVizedu2::GameObject* object);

// The music and sound-effects volumes as the options panel keeps them. The first panel of the run reads them
// from the channel groups; from then on only the panel changes them, so a volume lowered by the pause menu's
// fade is never taken for the setting.
struct MenuVolumes {
    bool known = false; // read from the channel groups once
    float music = 1.0f;
    float effects = 1.0f;
};
[[nodiscard]] MenuVolumes& menuVolumes();
// The kept volumes, read from the groups first when the run has not read them yet.
[[nodiscard]] MenuVolumes& knownMenuVolumes();
// The music group at the kept music volume at once.
void restoreMusicVolume();

} // namespace ZarkinVask
