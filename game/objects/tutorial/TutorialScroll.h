#pragma once
// A tutorial page on the HUD inside a pop-up scroll: two rollers with a strip of paper between them fade in,
// roll apart to unveil the page picture (and its extra pictures and animations), later roll together and fade
// out. The scroll only builds its nodes and offers the steps; the tutorial triggers own the scrolls and space
// the steps with waits of their own. The nodes are managed objects of the factory, each with its own action
// list; every step pushes onto lane 0 of the node it moves and returns at once.
//
// Pages are described in tutorial files (".qftut") under "Resources/Tutorial/".

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace DEVizedu2 {
class GameObject;
namespace Objects {
class Sprite;
class TexturedNode;
} // namespace Objects
} // namespace DEVizedu2

namespace ZarkinVask {

struct TutorialScrollProperties {
    std::string image;           // the page picture; empty for a page of the frame alone
    DEVizedu2::Vec2 position;    // centre of the scroll on the HUD
    DEVizedu2::Vec2 contentSize; // of the page picture; its x also sets how far the scroll opens
};

class TutorialScroll {
public:
    static constexpr const char* RollerTexture = "Resources/Textures/Scroll_SideTutorial.png";
    static constexpr const char* PaperTexture = "Resources/Textures/Scroll_MiddleTutorial.png";
    static constexpr DEVizedu2::Vec2 RollerSize{29.0f, 251.0f};
    static constexpr DEVizedu2::Vec2 ClosedPaperSize{8.0f, 200.0f};
    static constexpr float RollerDepth = 0.1f;
    static constexpr float ContentDepth = 0.05f;
    static constexpr float StepTime = 0.6f; // of every fade, roll and unveiling

    // Reads a tutorial file and builds its page. A page without "Position" or "Scale" (or an extra picture
    // without them) takes (0, 0); a file that cannot be read gives the frame alone at the HUD's centre.
    static std::unique_ptr<TutorialScroll> load(const std::string& path);

    // Stores the properties and builds the rollers, the paper and the page.
    explicit TutorialScroll(TutorialScrollProperties properties);
    TutorialScroll(const TutorialScroll&) = delete;
    TutorialScroll& operator=(const TutorialScroll&) = delete;
    // The nodes are the object factory's, deleted at the next change of game state.
    virtual ~TutorialScroll() = default;

    // An extra picture or animation, at that offset from the page centre and of that size; hidden until the
    // page is unveiled.
    void addImage(const std::string& image, DEVizedu2::Vec2 offset, DEVizedu2::Vec2 size);
    void addSprite(const std::string& animation, DEVizedu2::Vec2 offset, DEVizedu2::Vec2 size);

    // Every node invisible.
    void hide();
    // The rollers and the paper visible.
    void showFrame();
    // The closed scroll fades in (the page stays hidden).
    void appear();
    // The rollers part and the paper widens; the page and its extras show once the rollers have arrived.
    void open();
    // The page vanishes at once and the scroll rolls up.
    void close();
    // Everything fades out; the nodes stay visible at alpha 0 until hide.
    void disappear();

    DEVizedu2::Objects::TexturedNode* leftRoller = nullptr;
    DEVizedu2::Objects::TexturedNode* rightRoller = nullptr;
    DEVizedu2::Objects::TexturedNode* paper = nullptr;
    DEVizedu2::Objects::TexturedNode* content = nullptr; // null for a page of the frame alone
    std::vector<DEVizedu2::Objects::TexturedNode*> images;
    std::vector<DEVizedu2::Objects::Sprite*> sprites;
    std::string imagePath;
    DEVizedu2::Vec2 position;
    DEVizedu2::Vec2 contentSize;
    float rollerOffset = 0.0f; // half the roller's width less 1: how far each roller stands from the centre

private:
    void build();
    // The page picture, then the animations, then the pictures: what shows once the scroll is open.
    [[nodiscard]] std::vector<DEVizedu2::GameObject*> pageNodes() const;
    // The rollers, the paper and the page nodes.
    [[nodiscard]] std::vector<DEVizedu2::GameObject*> allNodes() const;
    // Moves the extra's graphics to the HUD, hidden, above the page, at the offset, with its own actions.
    void placeExtra(DEVizedu2::GameObject* node, DEVizedu2::Vec2 offset);
};

} // namespace ZarkinVask
