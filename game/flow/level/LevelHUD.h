#pragma once
// The level's heads-up display: along the bottom-left edge five slots that show the player's ghost inventory
// (one animated icon per ghost kind held, with the number of ghosts in its slot), a marker on the selected
// slot, the collectable counter with a collectable-ghost icon at the bottom right and a dim strip behind the
// slots. It also makes the level's pause menu. Everything here is on the HUD layer.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "game/flow/level/ScoreCounter.h"
#include "game/player/ghosts/GhostKind.h"

namespace DEVizedu2 {
class GameObject;
class Label;
namespace Objects {
class Sprite;
class TexturedNode;
} // namespace Objects
} // namespace DEVizedu2

namespace ZarkinVask {

inline constexpr const char* PauseMenuArchetype = "Resources/Paused.qfo";

// The level's pause menu made from that archetype as a managed object; null when the archetype does not load.
DEVizedu2::GameObject* createPauseLayer(const std::string& archetypeFile);

class LevelHUD {
public:
    static constexpr int SlotCount = 5;

    // Slot positions laid out; no objects yet. The score counter builds its label.
    LevelHUD();
    LevelHUD(const LevelHUD&) = delete;
    LevelHUD& operator=(const LevelHUD&) = delete;
    // Deletes the labels and the collectable icon; the icons, the backdrop, the marker, the flashes and the
    // pause menu are managed objects and go with the level's objects.
    virtual ~LevelHUD();

    // The font from the settings, the pause menu, then build.
    void load();
    // Makes every HUD object.
    void build();
    // The slots' alpha and counts from the player's inventory; the marker follows the selection.
    void update();
    // A ghost kind has entered the inventory in the slot: its icon races in from the right and drops into it.
    void showGhostIcon(GhostKind kind, int slot);
    // A slot holding the kind has gained a ghost, or its key was pressed while it was selected: its icon hops,
    // unless it is still moving.
    void bumpGhostIcon(GhostKind kind);

    std::array<DEVizedu2::Vec2, SlotCount> slotIconPositions;  // centre of slot i's icon
    std::array<DEVizedu2::Vec2, SlotCount> slotLabelPositions; // slot i's count label
    std::vector<DEVizedu2::Objects::Sprite*> icons;            // by ghost kind; managed objects
    std::vector<std::unique_ptr<DEVizedu2::Label>> labels;     // by ghost kind: the slot counts, owned
    DEVizedu2::GameObject* backdrop = nullptr;                 // dim strip behind the slots (managed)
    std::string fontFile;                                      // font of every label
    DEVizedu2::GameObject* pauseLayer = nullptr;               // the pause menu (managed); null when none
    ScoreCounter scoreCounter;                                 // the collectable counter
    std::unique_ptr<DEVizedu2::GameObject> collectableIcon;    // icon beside the counter, unmanaged, owned
    DEVizedu2::Objects::TexturedNode* selectionMarker = nullptr; // frame on the selected slot (managed)
    int lastSelectedSlot = -1; // the selected slot when the marker last moved

private:
    [[nodiscard]] DEVizedu2::Objects::Sprite* iconOf(GhostKind kind) const;
    [[nodiscard]] DEVizedu2::Label* labelOf(GhostKind kind) const;
    void buildSlot(int kind);
    void buildCounter();
    void flashBehind(const DEVizedu2::Objects::Sprite& icon);
};

} // namespace ZarkinVask
