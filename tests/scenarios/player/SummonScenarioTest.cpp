// The first level's sticky grave, played as a player plays it: walk up to the grave, strike the instrument
// quickly until the ghost comes out, and the ghost fills the first slot and follows the hero about.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/Sprite.h"
#include "engine/objects/TransformComponent.h"
#include "game/flow/level/Level.h"
#include "game/player/ghosts/GhostStateMachine.h"
#include "game/player/graves/Grave.h"
#include "game/player/hero/Zarkin.h"
#include "tests/support/LevelSession.h"

namespace {

using DEVizedu2::Vec2;
using ZarkinVask::GhostKind;
using ZarkinVask::Zarkin;

constexpr const char* FirstLevel = "Resources/Levels/level1.qfl";
constexpr float Frame = 1.0f / 60.0f;

class SummonScenarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session.enterLevel(FirstLevel);
        ASSERT_NE(Zarkin::instance, nullptr);
        grave = static_cast<ZarkinVask::Grave*>(session.findObject("StickyGrave"));
        ASSERT_NE(grave, nullptr);
        ghost = grave->heldGhost;
        ASSERT_NE(ghost, nullptr);
    }

    Vec2 heroAt() { return session.positionOf(Zarkin::instance); }
    float heroToGrave() { return (session.positionOf(grave) - heroAt()).length(); }
    float heroToGhost() { return (session.positionOf(ghost) - heroAt()).length(); }
    void hold(int key, int frames)
    {
        game.pressKey(key);
        session.frames(frames);
        game.releaseKey(key);
    }
    // Strikes held for two frames, every `interval` frames.
    void strike(int times, int interval)
    {
        for (int i = 0; i < times; ++i) {
            hold(Zarkin::controls.vaskLeft, 2);
            session.frames(interval - 2);
        }
    }
    // Walks right until the grave is within the reach of a strike.
    void walkUpToTheGrave()
    {
        const float reach = std::sqrt(grave->reachSq());
        game.pressKey(Zarkin::controls.right);
        for (int frame = 0; frame < 120 && heroToGrave() > reach - 60.0f; ++frame) {
            session.frames(1);
        }
        game.releaseKey(Zarkin::controls.right);
        session.frames(20);
        ASSERT_LT(heroToGrave(), reach);
    }

    testsupport::LevelSession session;
    testsupport::HeadlessCore& game = session.game;
    ZarkinVask::Grave* grave = nullptr;
    ZarkinVask::BaseGhost* ghost = nullptr;
};

TEST_F(SummonScenarioTest, QuickStrikesAtTheGraveSummonItsGhostIntoTheFirstSlotAndItFollows)
{
    // From where the hero starts the grave is out of reach.
    EXPECT_GT(heroToGrave(), std::sqrt(grave->reachSq()));
    walkUpToTheGrave();

    int strikes = 0;
    while (grave->heldGhost && strikes < 10) {
        strike(1, 8);
        ++strikes;
    }
    EXPECT_EQ(grave->heldGhost, nullptr);
    EXPECT_GE(strikes, 4);
    EXPECT_LE(strikes, 5);

    session.frames(60);
    Zarkin& hero = *Zarkin::instance;
    EXPECT_EQ(ghost->stateMachine->currentState, ZarkinVask::GhostStateMachine::PickedUp);
    EXPECT_EQ(hero.slotKinds[0], GhostKind::Sticky);
    EXPECT_EQ(hero.selectedSlot, 0);
    ASSERT_EQ(hero.slotGhosts[0].size(), 1u);
    EXPECT_EQ(hero.slotGhosts[0].front(), ghost);

    // The slot's icon is on the HUD and has dropped into slot 0.
    ZarkinVask::LevelHUD& hud = *session.level()->hud;
    const auto* icon = hud.icons[static_cast<int>(GhostKind::Sticky)];
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->getComponent<DEVizedu2::GraphicsComponent>()->visible);
    session.frames(120);
    EXPECT_NEAR(session.positionOf(icon).x, hud.slotIconPositions[0].x, 1.0f);

    // Walking on, the ghost keeps up with the hero.
    EXPECT_LT(heroToGhost(), 200.0f);
    const Vec2 before = heroAt();
    game.pressKey(Zarkin::controls.right);
    float farthest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        session.frames(1);
        farthest = std::max(farthest, heroToGhost());
    }
    game.releaseKey(Zarkin::controls.right);
    session.frames(90);
    EXPECT_GT(heroAt().x, before.x + 200.0f);
    EXPECT_LT(farthest, 400.0f);
    EXPECT_LT(heroToGhost(), 200.0f);
    EXPECT_EQ(ghost->stateMachine->currentState, ZarkinVask::GhostStateMachine::PickedUp);
}

TEST_F(SummonScenarioTest, StrikesTooFarApartNeverSummon)
{
    walkUpToTheGrave();
    strike(8, 50);
    EXPECT_NE(grave->heldGhost, nullptr);
    EXPECT_EQ(Zarkin::instance->slotCount, 0);
    EXPECT_LT(grave->progress, 0.25f);
}

TEST_F(SummonScenarioTest, StrikesFromTheStartAreOutOfReach)
{
    strike(8, 8);
    EXPECT_FLOAT_EQ(grave->progress, 0.0f);
    EXPECT_NE(grave->heldGhost, nullptr);
}

} // namespace
