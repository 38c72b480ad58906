/*
 * Builds the world map's collectable board in a headless session and checks where its parts stand,
 * what they show and how they slide. The parts are separate objects, and the label is itself made
 * of one node per character, so the slide is tested by taking every position before it and
 * comparing the whole list afterwards. The counts have to be set before that list is taken, since
 * the text decides how many characters there are.
 */
#include "game/flow/worldmap/WorldMapHUD.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/Archetype.h"
#include "engine/objects/TransformComponent.h"
#include "tests/support/LevelSession.h"

namespace {

using namespace DEVizedu2;
using testsupport::FrameTime;
using testsupport::LevelSession;
using ZarkinVask::WorldMapHUD;

Vec2 positionOf(const GameObject* object)
{
    return object->getComponent<TransformComponent>()->position;
}

const GraphicsComponent& graphicsOf(const GameObject* object)
{
    return *object->getComponent<GraphicsComponent>();
}

void expectAt(Vec2 actual, float x, float y)
{
    EXPECT_FLOAT_EQ(actual.x, x);
    EXPECT_FLOAT_EQ(actual.y, y);
}

// Where every part stands: icon, check mark, board, then each character of the label.
std::vector<Vec2> partPositions(const WorldMapHUD& hud)
{
    // The order is fixed, so the part number in a failure message can be read back: 0 is the icon,
    // 1 the check mark, 2 the board, and 3 onward the label's characters.
    std::vector<Vec2> positions{positionOf(hud.icon), positionOf(hud.checkMark), positionOf(hud.board)};
    for (const LabelCharacter& character : hud.label->characters) {
        positions.push_back(positionOf(character.node.get()));
    }
    return positions;
}

// The positions are taken by value, so the caller's list stays as it was and can serve again for
// the next comparison.
std::vector<Vec2> raisedBy(std::vector<Vec2> positions, float dy)
{
    for (Vec2& position : positions) {
        position.y += dy;
    }
    return positions;
}

void expectNear(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected)
{
    // A difference in size ends the helper here, before the loop could index past the shorter
    // list.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << "part " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << "part " << i;
    }
}

TEST(WorldMapHUDTest, BuildsItsPartsOnTheHudBelowTheScreen)
{
    LevelSession session;
    WorldMapHUD hud;
    hud.setCounts(7, 12);

    ASSERT_NE(hud.icon, nullptr);
    EXPECT_EQ(hud.icon->archetype->type, "CollectableGhost");
    expectAt(positionOf(hud.icon), -90, -480);
    expectAt(hud.icon->getComponent<TransformComponent>()->scale, 64, 64);
    expectAt(positionOf(hud.checkMark), 90, -480);
    // 7 of 12 is not complete, so the check mark exists but does not show.
    EXPECT_FALSE(graphicsOf(hud.checkMark).visible);
    EXPECT_EQ(graphicsOf(hud.checkMark).texture->path, "Resources/worldmap/checkComplete.png");
    expectAt(positionOf(hud.board), 0, -484);
    expectAt(hud.board->getComponent<TransformComponent>()->scale, 256, 72);
    EXPECT_EQ(hud.board->getComponent<TransformComponent>()->zOrder, -10.0f);
    EXPECT_EQ(graphicsOf(hud.board).texture->path, "Resources/worldmap/BottomBoard.png");
    for (const GameObject* part : {hud.icon, static_cast<GameObject*>(hud.checkMark), static_cast<GameObject*>(hud.board)}) {
        EXPECT_TRUE(graphicsOf(part).hud);
    }

    EXPECT_EQ(hud.label->text, "7/12");
    ASSERT_EQ(hud.label->characters.size(), 4u);
    EXPECT_EQ(hud.label->alignment, LabelAlignment::Left);
    expectAt(hud.label->scale, 150, 32);
    // Left aligned: the first character's left edge is the label's x.
    const GameObject* first = hud.label->characters.front().node.get();
    // A node's position is its centre, so half its width is taken off to reach the left edge: a
    // character 20 wide would have to stand at x -65.
    EXPECT_NEAR(positionOf(first).x - first->getComponent<TransformComponent>()->scale.x / 2.0f, -75.0f, 1e-3f);
    for (const LabelCharacter& character : hud.label->characters) {
        EXPECT_EQ(positionOf(character.node.get()).y, -485.0f);
        EXPECT_TRUE(graphicsOf(character.node.get()).hud);
    }
}

TEST(WorldMapHUDTest, ShowAndHideSlideEveryPartTogetherInHalfASecond)
{
    LevelSession session;
    WorldMapHUD hud;
    hud.setCounts(3, 5);
    const std::vector<Vec2> hidden = partPositions(hud);

    hud.show();
    session.frames(15); // a quarter of a second: half way
    // Half the time gives half of the 150 units, so the slide runs at an even speed.
    expectNear(partPositions(hud), raisedBy(hidden, 75.0f));
    // 31 frames in all, one more than the 30 of half a second, so the slide has ended and must
    // have stopped at exactly 150.
    session.frames(16);
    expectNear(partPositions(hud), raisedBy(hidden, 150.0f));

    hud.hide();
    session.frames(31);
    expectNear(partPositions(hud), hidden);
}

} // namespace
