/*
 * Builds six help pages as hidden HUD pieces and slides them past like a carousel. A page is an
 * animation, a title and a detail picture, kept in three parallel lists that share the page number
 * as index. While the screen is open, update turns a Left or Right press into a call of turn,
 * which queues tweens for up to four pages, and then steps those tweens by a fixed menu step.
 * showPages sets visibility from pageIndex alone, so it can restore a consistent picture whenever
 * the screen opens or closes.
 */
#include "game/menus/HowToPlayScreen.h"

#include "engine/graphics/GraphicsSystem.h"
#include "engine/actions/Easing.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Core.h"
#include "engine/core/InputSystem.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TexturedNode.h"
#include "game/flow/level/HudLayer.h"
#include "game/menus/MenuCommon.h"

namespace ZarkinVask::Menu {

using namespace DEVizedu2;
using DEVizedu2::Objects::Sprite;
using DEVizedu2::Objects::TexturedNode;

namespace {

// The files of one page: the animation shown in the middle row, the title above it and the detail
// text below.
struct Page {
    const char* animation;
    const char* title;
    const char* detail;
};
// The row order is the page order. With fewer rows than PageCount, the remaining entries would
// hold null file names.
constexpr Page Pages[HowToPlayScreen::PageCount] = {
    {"Resources/Tutorial/animations/moving.anim", "Resources/HowToPlay/Title_Moving.png",
     "Resources/HowToPlay/Detail_Moving.png"},
    {"Resources/Tutorial/animations/jumping.anim", "Resources/HowToPlay/Title_Jumping.png",
     "Resources/HowToPlay/Detail_Jumping.png"},
    {"Resources/Tutorial/animations/grave.anim", "Resources/HowToPlay/Title_Summoning.png",
     "Resources/HowToPlay/Detail_Summoning.png"},
    {"Resources/Tutorial/animations/throw.anim", "Resources/HowToPlay/Title_UseGhosts.png",
     "Resources/HowToPlay/Detail_UseGhosts.png"},
    {"Resources/Tutorial/animations/call.anim", "Resources/HowToPlay/Title_Callback.png",
     "Resources/HowToPlay/Detail_Callback.png"},
    {"Resources/Tutorial/animations/switch.anim", "Resources/HowToPlay/Title_SwitchGhosts.png",
     "Resources/HowToPlay/Detail_SwitchGhosts.png"},
};

constexpr const char* BackdropTexture = "Resources/stretch.png";
constexpr const char* ArrowTexture = "Resources/HowToPlay/arrow.png";
constexpr Vec2 BackdropScale{1400.0f, 800.0f};
constexpr float BackdropDepth = 200.0f;
constexpr Color BackdropColor{0.3f, 0.3f, 0.3f, 0.85f};
// One step away from the backdrop's depth, so that the pieces and the dark sheet behind them never
// share a depth.
constexpr float PieceDepth = 201.0f;
constexpr Vec2 HintSize{350.0f, 140.0f};
constexpr Vec2 HintPosition{0.0f, 256.0f};
constexpr Vec2 ArrowSize{32.0f, 32.0f};
constexpr float ArrowX = 512.0f;

constexpr float NeighbourX = 400.0f;
// Where hidden pages wait, slightly beyond the neighbours. A page that leaves the view moves from
// 400 to 425 while it shrinks.
constexpr float ParkedX = 425.0f;
constexpr float AnimationY = 0.0f;
constexpr float TitleY = 150.0f;
constexpr float DetailY = -150.0f;
// These sizes are absolute scales, not factors: the pieces are created with them and tweenPage
// eases the transform to the same numbers.
constexpr Vec2 AnimationLarge{128.0f, 128.0f};
constexpr Vec2 AnimationSmall{40.0f, 40.0f};
constexpr Vec2 TitleLarge{400.0f, 60.0f};
constexpr Vec2 TitleSmall{150.0f, 22.5f};
constexpr Vec2 DetailLarge{640.0f, 192.0f};
constexpr Vec2 DetailSmall{256.0f, 77.0f};

constexpr float TurnTime = 0.2f;
constexpr float TurnRate = 2.0f;
constexpr int TurnLane = 0;


} // namespace

HowToPlayScreen::HowToPlayScreen()
{
    hint = TexturedNode::create(EscapeHintTexture, HintSize.x, HintSize.y, true);
    place(hint, HintPosition);
    setDepth(hint, PieceDepth);
    rightArrow = TexturedNode::create(ArrowTexture, ArrowSize.x, ArrowSize.y, true);
    place(rightArrow, {ArrowX, 0.0f});
    setDepth(rightArrow, PieceDepth);
    leftArrow = TexturedNode::create(ArrowTexture, ArrowSize.x, ArrowSize.y, true);
    place(leftArrow, {-ArrowX, 0.0f});
    setDepth(leftArrow, PieceDepth);
    // Both arrows use one texture, so the left one is mirrored.
    if (GraphicsComponent* graphics = graphicsOf(leftArrow)) {
        graphics->flipX = true;
    }
    backdrop = TexturedNode::create(BackdropTexture, 1.0f, 1.0f, true);
    if (TransformComponent* transform = transformOf(backdrop)) {
        transform->scale = BackdropScale;
    }
    setDepth(backdrop, BackdropDepth);
    if (GraphicsComponent* graphics = graphicsOf(backdrop)) {
        graphics->color = BackdropColor;
    }
    // Only these four need moving here, because makePageSprite and makePageNode move their own
    // pieces.
    for (GameObject* piece : std::initializer_list<GameObject*>{hint, rightArrow, leftArrow, backdrop}) {
        moveToHud(piece);
    }

    // The first page large in the middle, the second small to its right, the rest parked behind that.
    const auto xOf = [](int page) { return page == 0 ? 0.0f : (page == 1 ? NeighbourX : ParkedX); };
    // Each of the three lists must end up with PageCount entries, since showPages and turn index
    // them without a check. They are therefore filled before showPages is called below.
    for (int page = 0; page < PageCount; ++page) {
        pageAnimations.push_back(
            makePageSprite(Pages[page].animation, page == 0 ? AnimationLarge : AnimationSmall, {xOf(page), AnimationY}));
    }
    for (int page = 0; page < PageCount; ++page) {
        pageTitles.push_back(makePageNode(Pages[page].title, page == 0 ? TitleLarge : TitleSmall, {xOf(page), TitleY}));
    }
    for (int page = 0; page < PageCount; ++page) {
        pageDetails.push_back(
            makePageNode(Pages[page].detail, page == 0 ? DetailLarge : DetailSmall, {xOf(page), DetailY}));
    }

    pageIndex = 0;
    // showPages covers the pages and the arrows but not these two, which is why open and close set
    // them separately as well.
    ZarkinVask::setVisible(backdrop, false);
    ZarkinVask::setVisible(hint, false);
    showPages(false);
    actions = std::make_unique<ActionList>();
}

HowToPlayScreen::~HowToPlayScreen() = default;

Sprite* HowToPlayScreen::makePageSprite(const char* animationFile, Vec2 size, Vec2 at)
{
    Sprite* sprite = Sprite::create(animationFile, size.x, size.y);
    place(sprite, at);
    setDepth(sprite, PieceDepth);
    ZarkinVask::setVisible(sprite, false);
    moveToHud(sprite);
    return sprite;
}

TexturedNode* HowToPlayScreen::makePageNode(const char* textureFile, Vec2 size, Vec2 at)
{
    TexturedNode* node = TexturedNode::create(textureFile, size.x, size.y, true);
    place(node, at);
    setDepth(node, PieceDepth);
    ZarkinVask::setVisible(node, false);
    moveToHud(node);
    return node;
}

// Nothing advances while the screen is closed, tweens included. A turn interrupted by close stays
// queued and carries on after the next open.
void HowToPlayScreen::update(float)
{
    if (!Core::system<InputSystem>() || !isOpen) {
        return;
    }
    // Left wins if both keys are pressed in the same update.
    if (InputSystem::isKeyTriggered(MenuKey::Left)) {
        previousPage();
    } else if (InputSystem::isKeyTriggered(MenuKey::Right)) {
        nextPage();
    }
    // Every page's animation is stepped, hidden ones too, so a page is already in motion when it
    // comes into view.
    for (GameObject* animation : pageAnimations) {
        stepCursor(animation);
    }
    // Stepped after the keys are read, so a new turn starts moving in the same update.
    actions->update(MenuStep);
}

void HowToPlayScreen::open()
{
    ZarkinVask::setVisible(backdrop, true);
    ZarkinVask::setVisible(hint, true);
    showPages(true);
    isOpen = true;
}

void HowToPlayScreen::close()
{
    ZarkinVask::setVisible(backdrop, false);
    ZarkinVask::setVisible(hint, false);
    showPages(false);
    isOpen = false;
}

void HowToPlayScreen::showPages(bool visible)
{
    for (int page = 0; page < PageCount; ++page) {
        // On page 0 this selects pages 0 and 1, on page 3 it selects pages 2, 3 and 4.
        const bool near = page >= pageIndex - 1 && page <= pageIndex + 1;
        for (GameObject* piece : {pageAnimations[page], pageTitles[page], pageDetails[page]}) {
            ZarkinVask::setVisible(piece, visible && near);
        }
    }
    ZarkinVask::setVisible(leftArrow, visible && pageIndex > 0);
    ZarkinVask::setVisible(rightArrow, visible && pageIndex + 1 < PageCount);
}

void HowToPlayScreen::nextPage()
{
    turn(1);
}

void HowToPlayScreen::previousPage()
{
    turn(-1);
}

// Shifts the carousel by one page. Going right from page 2, page 2 shrinks to x -400, page 3 grows
// in the middle, page 4 appears at 400 and page 1 shrinks away towards -425. Going left mirrors
// this through side.
void HowToPlayScreen::turn(int direction)
{
    const int current = pageIndex;
    const int coming = current + direction;
    // The carousel does not wrap: from page 5, next would give 6 and is ignored.
    if (coming < 0 || coming >= PageCount) {
        return;
    }
    const auto side = static_cast<float>(direction);
    const auto exists = [](int page) { return page >= 0 && page < PageCount; };

    tweenPage(current, -side * NeighbourX, PieceSize::Small);
    tweenPage(coming, 0.0f, PieceSize::Large);
    // The page beyond the coming one becomes the new neighbour. It may still have its small size
    // or be parked elsewhere, so it is first set to zero scale at its final x and then grows in
    // place instead of popping in.
    const int ahead = current + 2 * direction;
    if (exists(ahead)) {
        for (GameObject* piece : {pageAnimations[ahead], pageTitles[ahead], pageDetails[ahead]}) {
            ZarkinVask::setVisible(piece, true);
            if (TransformComponent* transform = transformOf(piece)) {
                transform->scale = {0.0f, 0.0f};
                transform->position.x = side * NeighbourX;
            }
        }
        tweenPage(ahead, side * NeighbourX, PieceSize::Small);
    }
    // The former neighbour on the other side shrinks to nothing. Its visible flag stays set, and
    // the next showPages call hides it properly.
    const int behind = current - direction;
    if (exists(behind)) {
        tweenPage(behind, -side * ParkedX, PieceSize::None);
    }
    TexturedNode* forwardArrow = direction > 0 ? rightArrow : leftArrow;
    TexturedNode* backArrow = direction > 0 ? leftArrow : rightArrow;
    // The page just left always lies behind the new one, so the back arrow always has a target.
    // The forward arrow needs a page beyond the coming one, which is exactly what ahead tests.
    ZarkinVask::setVisible(backArrow, true);
    ZarkinVask::setVisible(forwardArrow, exists(ahead));
    // Changes at once, not when the tweens end, so a key pressed within the 0.2 s turn counts from
    // the new page.
    pageIndex = coming;
}

// The page must be a valid index, which turn checks before each call. PieceSize::None leaves the
// switch and yields zero scale.
void HowToPlayScreen::tweenPage(int page, float x, PieceSize size)
{
    const auto sizeOf = [size](Vec2 large, Vec2 small) {
        switch (size) {
        case PieceSize::Large: return large;
        case PieceSize::Small: return small;
        case PieceSize::None: break;
        }
        return Vec2{0.0f, 0.0f};
    };
    const struct {
        GameObject* piece;
        Vec2 large;
        Vec2 small;
        float y;
    } pieces[] = {{pageAnimations[page], AnimationLarge, AnimationSmall, AnimationY},
                  {pageTitles[page], TitleLarge, TitleSmall, TitleY},
                  {pageDetails[page], DetailLarge, DetailSmall, DetailY}};
    for (const auto& piece : pieces) {
        const Vec2 scale = sizeOf(piece.large, piece.small);
        // None of the tweens block, so all six of a page, and those of the other pages queued in
        // the same turn, run side by side in one lane. y is passed only because MoveTo needs both
        // coordinates; each row keeps its height.
        actions->addAction(new EaseOut(new ScaleTo(piece.piece, TurnTime, scale.x, scale.y, false), TurnRate), TurnLane);
        actions->addAction(new EaseOut(new MoveTo(piece.piece, TurnTime, x, piece.y, false), TurnRate), TurnLane);
    }
}

} // namespace ZarkinVask::Menu
