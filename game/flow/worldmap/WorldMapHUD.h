#pragma once
// The board at the bottom of the world map with the selected node's collectable record: a collectable-ghost
// icon, the best count gathered in the node's level against the collectables it holds ("7/12"), and a check
// mark once the level has been cleared of them. The map makes one board per node; all of them wait below the
// screen and the selected node's board slides up into view.

#include <memory>
#include <string>

#include "engine/graphics/Label.h"

namespace DEVizedu2 {

class GameObject;
namespace Objects {
class TexturedNode;
}

// The board's text: a label whose characters can slide together.
class WorldMapHUDLabel : public Label {
public:
    WorldMapHUDLabel(const std::string& fontName, const std::string& text) : Label(fontName, text) {}

    // A MoveBy of (dx, dy) over duration on lane 0 of every character's own action list, none blocking.
    void moveBy(float duration, float dx, float dy);
};

} // namespace DEVizedu2

namespace ZarkinVask {

class WorldMapHUD {
public:
    // How far show raises the board and hide lowers it, and how long each slide takes.
    static constexpr float SlideDistance = 150.0f;
    static constexpr float SlideTime = 0.5f;

    // Builds the parts on the HUD layer at their hidden places, below the screen.
    WorldMapHUD();
    WorldMapHUD(const WorldMapHUD&) = delete;
    WorldMapHUD& operator=(const WorldMapHUD&) = delete;
    // Deletes the label; the other parts are managed objects that go when the state ends.
    virtual ~WorldMapHUD();

    // The text becomes "collected/total".
    void setCounts(unsigned collected, unsigned total);
    // Slide every part up (show) or down (hide) by SlideDistance; neither waits for a slide under way.
    void show();
    void hide();

    DEVizedu2::GameObject* icon = nullptr;                 // the collectable ghost (managed)
    DEVizedu2::Objects::TexturedNode* checkMark = nullptr; // invisible until the world map shows it (managed)
    DEVizedu2::Objects::TexturedNode* board = nullptr;     // the board behind the rest (managed)
    std::unique_ptr<DEVizedu2::WorldMapHUDLabel> label;    // the counts, owned

private:
    void slide(float dy);
};

} // namespace ZarkinVask
