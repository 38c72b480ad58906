#pragma once
// Six illustrated pages on the game's controls, in a carousel: the current page large in the middle, its
// neighbours small at either side, Left and Right to turn pages. The pause menu opens it and closes it on
// Escape. It steps its own tweens and page animations, because the game is paused while it is shown; the
// current page survives between visits.

#include <memory>
#include <vector>

#include "engine/actions/ActionList.h"
#include "engine/math/Vec2.h"
#include "engine/objects/GameObject.h"

namespace DEVizedu2::Objects {
class Sprite;
class TexturedNode;
} // namespace DEVizedu2::Objects

namespace ZarkinVask::Menu {

class HowToPlayScreen : public DEVizedu2::GameObject {
public:
    static constexpr int PageCount = 6;

    // Every piece made on the HUD, hidden, on page 0.
    HowToPlayScreen();
    ~HowToPlayScreen() override;

    // Left and Right turn pages while open, then the animations and tweens advance. dt is not used.
    void update(float dt) override;

    void open();
    void close();
    // Pages next to the current one (and it) visible or not; every other page hidden; the arrows where a
    // neighbour exists.
    void showPages(bool visible);
    void nextPage();
    void previousPage();

    DEVizedu2::Objects::Sprite* makePageSprite(const char* animationFile, DEVizedu2::Vec2 size, DEVizedu2::Vec2 at);
    DEVizedu2::Objects::TexturedNode* makePageNode(const char* textureFile, DEVizedu2::Vec2 size, DEVizedu2::Vec2 at);

    bool isOpen = false;
    DEVizedu2::Objects::TexturedNode* backdrop = nullptr;
    DEVizedu2::Objects::TexturedNode* hint = nullptr;
    std::vector<DEVizedu2::GameObject*> pageAnimations; // by page index; managed
    std::vector<DEVizedu2::GameObject*> pageTitles;
    std::vector<DEVizedu2::GameObject*> pageDetails;
    DEVizedu2::Objects::TexturedNode* rightArrow = nullptr;
    DEVizedu2::Objects::TexturedNode* leftArrow = nullptr;
    int pageIndex = 0; // the current page
    std::unique_ptr<DEVizedu2::ActionList> actions; // the page moves

private:
    // Moves by +1 (next) or -1 (previous).
    void turn(int direction);
    // Tween targets of a page's pieces: the full size, the neighbour size, or nothing.
    enum class PieceSize { Large, Small, None };
    // Every piece of the page eases to the size and to x.
    void tweenPage(int page, float x, PieceSize size);
};

} // namespace ZarkinVask::Menu
