/*
 * Lays out a ghost icon, a check mark, a board and a count text at hidden places on the HUD layer
 * and slides them together. No common parent is moved: slide gives each part its own relative move
 * of the same distance and time, and that keeps them aligned. Because the moves are relative, show
 * and hide must alternate; two shows in a row would leave the board 150 units above its shown
 * place.
 */
#include "game/flow/worldmap/WorldMapHUD.h"

#include <sstream>

#include "engine/actions/ActionComponent.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/math/Vec2.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "engine/serialization/GameSettings.h"
#include "game/flow/level/HudLayer.h"
#include "game/flow/level/ScoreCounter.h"
#include "game/flow/worldmap/WorldMapFile.h"
#include "game/flow/worldmap/WorldMapObjects.h"

namespace DEVizedu2 {

namespace {
constexpr int SlideLane = 0;
}

void WorldMapHUDLabel::moveBy(float duration, float dx, float dy)
{
    // The text is not moved as one object: each character carries its own slide, and a character
    // without an action list stays where it is.
    for (const LabelCharacter& character : characters) {
        if (auto* actions = character.node->getComponent<ActionComponent>()) {
            actions->addAction(new MoveBy(character.node.get(), duration, dx, dy, false), SlideLane);
        }
    }
}

} // namespace DEVizedu2

namespace ZarkinVask {

using namespace DEVizedu2;
using Objects::TexturedNode;

namespace {

constexpr int SlideLane = 0;

// The hidden layout, in HUD units below the screen.
constexpr Vec2 IconPosition{-90, -480};
constexpr Vec2 IconScale{64, 64};
constexpr const char* CheckMarkTexture = "Resources/worldmap/checkComplete.png";
constexpr float CheckMarkSize = 32.0f;
constexpr Vec2 CheckMarkPosition{90, -480};
constexpr const char* BoardTexture = "Resources/worldmap/BottomBoard.png";
constexpr float BoardWidth = 256.0f;
constexpr float BoardHeight = 72.0f;
constexpr Vec2 BoardPosition{0, -484};
constexpr float BoardDepth = -10.0f;
constexpr Vec2 LabelPosition{-75, -485}; // where the text starts
constexpr Vec2 LabelScale{150, 32};

void addSlide(GameObject* object, float dy)
{
    // The move does not block, so a hide that comes while a show still runs overlaps it and the
    // two sum to 150 - 150 = 0: the part ends where it began.
    addAction(object, new MoveBy(object, WorldMapHUD::SlideTime, 0.0f, dy, false), SlideLane);
}

} // namespace

WorldMapHUD::WorldMapHUD()
{
    if (ObjectFactory::instance) {
        icon = ObjectFactory::instance->create(CollectableGhostArchetype, true);
    }
    board = TexturedNode::create(BoardTexture, BoardWidth, BoardHeight, true);
    checkMark = TexturedNode::create(CheckMarkTexture, CheckMarkSize, CheckMarkSize, true);
    // slide works through these action lists; a part without one drops its moves and stays below
    // the screen.
    attachActions(icon);
    attachActions(checkMark);
    attachActions(board);

    label = std::make_unique<WorldMapHUDLabel>(readScoreFontFile(GameSettingsFile), "0");

    moveToHud(icon);
    moveToHud(board);
    moveToHud(checkMark);
    label->moveToHud();

    setVisible(checkMark, false);
    place(icon, IconPosition);
    // The icon's size is set here because it comes from an archetype, while the textured nodes are
    // given theirs at creation.
    if (TransformComponent* transform = transformOf(icon)) {
        transform->scale = IconScale;
    }
    place(checkMark, CheckMarkPosition);
    place(board, BoardPosition);
    if (TransformComponent* transform = transformOf(board)) {
        transform->zOrder = BoardDepth;
    }
    label->position = LabelPosition;
    label->updateLayout();
    label->setScale(LabelScale.x, LabelScale.y);
    label->alignment = LabelAlignment::Left;
    label->updateLayout();
}

WorldMapHUD::~WorldMapHUD() = default;

void WorldMapHUD::setCounts(unsigned collected, unsigned total)
{
    std::ostringstream text;
    text << collected << "/" << total;
    label->setText(text.str());
}

void WorldMapHUD::show()
{
    slide(SlideDistance);
}

void WorldMapHUD::hide()
{
    slide(-SlideDistance);
}

void WorldMapHUD::slide(float dy)
{
    addSlide(icon, dy);
    addSlide(checkMark, dy);
    addSlide(board, dy);
    label->moveBy(SlideTime, 0.0f, dy);
}

} // namespace ZarkinVask
