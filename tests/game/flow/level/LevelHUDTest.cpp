/*
 * Checks the level's HUD: where its pieces start, how ghost icons arrive and hop, and how the
 * slots and the selection marker follow the player's inventory. One fixture enters an empty level
 * and calls the HUD directly. The other enters a level with a player, changes the player's slots
 * and lets a frame pass so that the HUD picks the change up. Animations are judged by positions
 * after a given number of frames, at 60 frames a second.
 */
#include "game/flow/level/LevelHUD.h"

#include <gtest/gtest.h>

#include "engine/actions/ActionComponent.h"
#include "engine/actions/ActionSystem.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/TransformComponent.h"
#include "game/flow/level/Level.h"
#include "game/menus/PauseLayer.h"
#include "game/player/hero/Zarkin.h"
#include "tests/support/LevelSession.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace DEVizedu2;
using namespace ZarkinVask;
using Objects::Sprite;

// Both accessors dereference without a check, so they fit only objects that have the component.
TransformComponent& transformOf(GameObject* object)
{
    return *object->getComponent<TransformComponent>();
}

GraphicsComponent& graphicsOf(GameObject* object)
{
    return *object->getComponent<GraphicsComponent>();
}

// True only when the label's own flag and the graphics of all its characters are visible. For a
// label without characters the flag alone decides.
bool labelShown(const Label& label)
{
    bool shown = label.visible;
    for (const LabelCharacter& character : label.characters) {
        shown = shown && graphicsOf(character.node.get()).visible;
    }
    return shown;
}

struct LevelHUDTest : ::testing::Test {
    // The level owns the HUD; this raw pointer holds only while that level lives.
    LevelHUDTest() { hud = session.enterLevel("tests/support/levels/Empty.qfl").hud.get(); }

    // Icons and labels are indexed by the numeric value of the kind, not by the slot the kind
    // occupies.
    Sprite* icon(GhostKind kind) { return hud->icons[static_cast<int>(kind)]; }
    Label& label(GhostKind kind) { return *hud->labels[static_cast<int>(kind)]; }
    size_t objectCount() { return session.game.core().objectFactory.objects.size(); }

    testsupport::LevelSession session;
    LevelHUD* hud = nullptr;
};

TEST_F(LevelHUDTest, EveryPieceIsOnTheHudAndTheSlotsStartHidden)
{
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->icons.size(), 5u);
    ASSERT_EQ(hud->labels.size(), 5u);
    struct Look {
        GhostKind kind;
        Vec2 scale;
        Vec2 offset;
    };
    // The offset corrects each kind's position within a slot. For example, the rocket's -4 puts it
    // at -332 in a row that lies at -328.
    const Look looks[] = {
        {GhostKind::Sticky, {128, 128}, {0, 0}}, {GhostKind::Bomb, {128, 128}, {0, 0}},
        {GhostKind::Rocket, {64, 64}, {0, -4}},  {GhostKind::Turtle, {64, 64}, {0, -8}},
        {GhostKind::Balloon, {48, 96}, {0, 8}},
    };
    for (const Look& look : looks) {
        Sprite* sprite = icon(look.kind);
        EXPECT_TRUE(graphicsOf(sprite).hud);
        EXPECT_FALSE(graphicsOf(sprite).visible);
        EXPECT_FLOAT_EQ(transformOf(sprite).scale.x, look.scale.x);
        EXPECT_FLOAT_EQ(transformOf(sprite).scale.y, look.scale.y);
        EXPECT_FLOAT_EQ(transformOf(sprite).position.y, look.offset.y);
        EXPECT_NE(sprite->getComponent<ActionComponent>(), nullptr);
        EXPECT_FALSE(labelShown(label(look.kind)));
        EXPECT_EQ(label(look.kind).text, "0");
        EXPECT_FLOAT_EQ(label(look.kind).depth, 100.0f);
        EXPECT_TRUE(label(look.kind).hud);
    }
    // Slots are 72 apart. Slot 2 has its icon at -592 + 144 = -448 and its label at -422, which is
    // 26 to the right and 18 below.
    for (int i = 0; i < LevelHUD::SlotCount; ++i) {
        EXPECT_FLOAT_EQ(hud->slotIconPositions[i].x, -592.0f + 72.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(hud->slotIconPositions[i].y, -328.0f);
        EXPECT_FLOAT_EQ(hud->slotLabelPositions[i].x, -566.0f + 72.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(hud->slotLabelPositions[i].y, -346.0f);
    }

    const Label& counter = *hud->scoreCounter.label;
    EXPECT_TRUE(counter.hud);
    EXPECT_EQ(counter.alignment, LabelAlignment::Right);
    // Aligned right at 555, the number grows to the left, away from the collectable icon at 580.
    EXPECT_FLOAT_EQ(counter.position.x, 555.0f);
    EXPECT_FLOAT_EQ(counter.scale.y, 48.0f);

    ASSERT_TRUE(hud->collectableIcon);
    EXPECT_TRUE(graphicsOf(hud->collectableIcon.get()).hud);
    EXPECT_FLOAT_EQ(transformOf(hud->collectableIcon.get()).position.x, 580.0f);
    ASSERT_NE(hud->backdrop, nullptr);
    EXPECT_TRUE(graphicsOf(hud->backdrop).hud);
    EXPECT_FLOAT_EQ(transformOf(hud->backdrop).zOrder, -210.0f);
    EXPECT_FLOAT_EQ(graphicsOf(hud->backdrop).color.a, 0.3f);
    ASSERT_NE(hud->selectionMarker, nullptr);
    EXPECT_TRUE(graphicsOf(hud->selectionMarker).hud);
    // The marker waits 512 below the slot row, at -840, well under the -360 bottom edge of a
    // 720-high screen.
    EXPECT_FLOAT_EQ(transformOf(hud->selectionMarker).position.y, -328.0f - 512.0f);
    // The level's pause menu, made from its archetype.
    EXPECT_NE(dynamic_cast<ZarkinVask::Menu::PauseLayer*>(hud->pauseLayer), nullptr);
}

TEST_F(LevelHUDTest, ANewKindRacesInFromTheRightAndDropsIntoItsSlotBehindAWhiteBand)
{
    const size_t before = objectCount();
    hud->showGhostIcon(GhostKind::Rocket, 2);
    Sprite* rocket = icon(GhostKind::Rocket);
    EXPECT_TRUE(graphicsOf(rocket).visible);
    EXPECT_TRUE(labelShown(label(GhostKind::Rocket)));
    // The icon starts far to the right, fully transparent and at three times its resting size of
    // 64, while its label already sits in the slot.
    EXPECT_FLOAT_EQ(transformOf(rocket).position.x, 3000.0f);
    EXPECT_FLOAT_EQ(transformOf(rocket).position.y, -16.0f);
    EXPECT_FLOAT_EQ(transformOf(rocket).scale.x, 192.0f);
    EXPECT_FLOAT_EQ(graphicsOf(rocket).color.a, 0.0f);
    EXPECT_EQ(objectCount(), before + 1); // the band
    EXPECT_FLOAT_EQ(label(GhostKind::Rocket).position.x, hud->slotLabelPositions[2].x);

    session.frames(30);
    // After 0.5 s the icon has crossed to -300 but is still at its large size; shrinking comes
    // with the drop into the slot.
    EXPECT_NEAR(transformOf(rocket).position.x, -300.0f, 1e-2f);
    EXPECT_FLOAT_EQ(transformOf(rocket).scale.x, 192.0f);
    session.frames(61);
    // 91 frames are about 1.52 s, by which time the icon rests in slot 2 at (-448, -332).
    EXPECT_NEAR(transformOf(rocket).position.x, -592.0f + 72.0f * 2, 1e-2f);
    EXPECT_NEAR(transformOf(rocket).position.y, -328.0f - 4.0f, 1e-2f);
    EXPECT_NEAR(transformOf(rocket).scale.x, 64.0f, 1e-2f);
    session.frames(10); // the band is gone after 1.6 s
    EXPECT_EQ(objectCount(), before);
}

TEST_F(LevelHUDTest, AnIconHopsOnceForTwoQuickBumpsAndNotWhileItIsArriving)
{
    hud->showGhostIcon(GhostKind::Sticky, 0);
    hud->bumpGhostIcon(GhostKind::Sticky); // arriving: no hop
    // 100 frames, about 1.67 s, let the arrival finish, so the position read next is the resting
    // place.
    session.frames(100);
    Sprite* sticky = icon(GhostKind::Sticky);
    const Vec2 rest = transformOf(sticky).position;
    ASSERT_NEAR(rest.x, -592.0f, 1e-2f);

    hud->bumpGhostIcon(GhostKind::Sticky);
    session.frames(3);
    // Only three frames after the first bump, so the first hop is still under way.
    hud->bumpGhostIcon(GhostKind::Sticky);
    float highest = rest.y;
    int aboveRest = 0;
    for (int i = 0; i < 60; ++i) {
        session.frames(1);
        highest = std::max(highest, transformOf(sticky).position.y);
        // Counts the frames spent above half of the 32-unit hop. A second hop would add its own
        // frames to this count, even if it reached no higher.
        aboveRest += transformOf(sticky).position.y > rest.y + 16.0f ? 1 : 0;
    }
    EXPECT_NEAR(highest, rest.y + 32.0f, 1.0f);
    EXPECT_LT(aboveRest, 20); // one hop, not two
    EXPECT_NEAR(transformOf(sticky).position.y, rest.y, 1e-2f);
    // An empty action list shows that no further hop is waiting.
    EXPECT_TRUE(sticky->getComponent<ActionComponent>()->actions->isEmpty());
}

// For tests that go through Zarkin::instance, which exists here because the level contains a hero.
// The folder is declared before the session and so outlives it.
struct LevelHUDWithPlayerTest : ::testing::Test {
    LevelHUDWithPlayerTest()
    {
        const std::string text = R"({"Objects": [{"Type": "tests/support/levels/Hero.qfo", "Instances": [{}]}]})";
        hud = session.enterLevel(folder.write("level.qfl", text)).hud.get();
    }

    // The cast is unchecked and relies on the system registered as Action being an ActionSystem.
    ActionSystem& actions() { return *static_cast<ActionSystem*>(session.game.core().getSystem(SystemType::Action)); }

    testsupport::TempFolder folder;
    testsupport::LevelSession session;
    LevelHUD* hud = nullptr;
};

TEST_F(LevelHUDWithPlayerTest, EachHeldKindShowsItsCountAndAnEmptiedSlotFades)
{
    Zarkin& player = *Zarkin::instance;
    player.slotKinds[0] = GhostKind::Balloon;
    player.slotKinds[1] = GhostKind::Sticky;
    // The ghosts may be null here because the count shown is the number of entries: two entries
    // give "2".
    player.slotGhosts[0] = {nullptr, nullptr};
    player.slotKinds[3] = GhostKind::Bomb; // past the first slot without a kind: not shown
    player.slotGhosts[3] = {nullptr};
    session.frames(1);
    Sprite* balloon = hud->icons[static_cast<int>(GhostKind::Balloon)];
    Sprite* sticky = hud->icons[static_cast<int>(GhostKind::Sticky)];
    EXPECT_FLOAT_EQ(graphicsOf(balloon).color.a, 1.0f);
    EXPECT_EQ(hud->labels[static_cast<int>(GhostKind::Balloon)]->text, "2");
    // Slot 1 has a kind but no ghosts, so its icon is shown at a quarter of full alpha with a
    // count of "0".
    EXPECT_FLOAT_EQ(graphicsOf(sticky).color.a, 0.25f);
    EXPECT_EQ(hud->labels[static_cast<int>(GhostKind::Sticky)]->text, "0");
    EXPECT_EQ(hud->labels[static_cast<int>(GhostKind::Bomb)]->text, "0");

    // Only the ghosts are removed. The slot keeps its kind, so the icon stays and fades instead of
    // vanishing.
    player.slotGhosts[0].clear();
    session.frames(1);
    EXPECT_FLOAT_EQ(graphicsOf(balloon).color.a, 0.25f);
    EXPECT_EQ(hud->labels[static_cast<int>(GhostKind::Balloon)]->text, "0");
}

TEST_F(LevelHUDWithPlayerTest, TheMarkerMovesOnlyWhenTheSelectionChangesAndHidesWithoutOne)
{
    Zarkin& player = *Zarkin::instance;
    ASSERT_TRUE(player.inventoryControls); // as the game's settings have it
    GraphicsComponent& marker = graphicsOf(hud->selectionMarker);
    // A move of the marker shows up as one more temporary action list, so the count taken here is
    // the baseline for detecting a start or a restart.
    const size_t lists = actions().temporaryLists.size();

    player.slotKinds[0] = GhostKind::Sticky;
    player.slotKinds[1] = GhostKind::Bomb;
    player.selectedSlot = 1;
    session.frames(1);
    EXPECT_TRUE(marker.visible);
    EXPECT_EQ(actions().temporaryLists.size(), lists + 1);
    session.frames(10);
    EXPECT_EQ(actions().temporaryLists.size(), lists + 1) << "the same slot again does not restart the move";
    session.frames(60);
    // 71 frames after the selection the marker has arrived at slot 1, which is (-520, -328).
    EXPECT_NEAR(transformOf(hud->selectionMarker).position.x, hud->slotIconPositions[1].x, 0.5f);
    EXPECT_NEAR(transformOf(hud->selectionMarker).position.y, hud->slotIconPositions[1].y, 0.5f);

    // A selected slot of -1 means no selection.
    player.selectedSlot = -1;
    session.frames(1);
    EXPECT_FALSE(marker.visible);
    // The same slot as before the gap: the marker must reappear even though the slot number equals
    // the last one selected.
    player.selectedSlot = 1;
    session.frames(1);
    EXPECT_TRUE(marker.visible);
}

} // namespace
