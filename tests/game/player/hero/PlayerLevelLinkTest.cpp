// What the player tells the running level: whether it is active (for the zoom) and what enters its slots
// (for the HUD); and that nothing is told while no level runs.

#include "game/player/hero/PlayerLevelLink.h"

#include <gtest/gtest.h>

#include "engine/actions/ActionList.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/Sprite.h"
#include "game/flow/level/Level.h"
#include "game/player/ghosts/BaseGhost.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "tests/support/LevelSession.h"
#include "tests/support/PlayerWorld.h"

namespace {

using Machine = ZarkinVask::ZarkinStateMachine;
using ZarkinVask::Zarkin;

constexpr const char* FirstLevel = "Resources/Levels/level1.qfl";

TEST(PlayerLevelLinkTest, TheLevelKnowsWhetherThePlayerIsActiveAndLeavingRestRestartsTheZoom)
{
    testsupport::LevelSession session;
    ZarkinVask::Levels::Level& level = session.enterLevel(FirstLevel);
    session.frames(2);
    ASSERT_NE(Zarkin::instance, nullptr);
    EXPECT_EQ(Zarkin::instance->stateMachine->currentState, Machine::Idle);
    EXPECT_FALSE(level.playerActive);

    // Idle long enough for the level's idle zoom to be under way.
    session.frames(4 * 60);
    ASSERT_NE(level.levelActions, nullptr);
    ASSERT_FALSE(level.levelActions->isEmpty());

    session.game.pressKey(Zarkin::controls.right);
    session.frames(1); // pressed: not yet held, so no walk
    EXPECT_EQ(Zarkin::instance->stateMachine->currentState, Machine::Idle);
    session.frames(1);
    EXPECT_EQ(Zarkin::instance->stateMachine->currentState, Machine::Moving);
    EXPECT_TRUE(level.playerActive);
    EXPECT_TRUE(level.levelActions->isEmpty()); // the level starts its walking zoom at its next update
    session.frames(1);
    EXPECT_FALSE(level.levelActions->isEmpty());

    session.game.releaseKey(Zarkin::controls.right);
    session.frames(2);
    EXPECT_EQ(Zarkin::instance->stateMachine->currentState, Machine::Idle);
    EXPECT_FALSE(level.playerActive);
}

TEST(PlayerLevelLinkTest, ANewKindInTheInventoryShowsItsIconOnTheHud)
{
    testsupport::LevelSession session;
    ZarkinVask::Levels::Level& level = session.enterLevel(FirstLevel);
    session.frames(2);
    ASSERT_NE(level.hud, nullptr);
    const auto bombIcon = [&] {
        return level.hud->icons.at(static_cast<int>(ZarkinVask::GhostKind::Bomb))
            ->getComponent<DEVizedu2::GraphicsComponent>();
    };
    ASSERT_NE(bombIcon(), nullptr);
    EXPECT_FALSE(bombIcon()->visible);
    ZarkinVask::BaseGhost bomb;
    bomb.kind = ZarkinVask::GhostKind::Bomb;
    Zarkin::instance->addGhost(&bomb);
    EXPECT_TRUE(bombIcon()->visible);
    Zarkin::instance->slotGhosts = {};
}

TEST(PlayerLevelLinkTest, WithoutALevelNothingIsTold)
{
    testsupport::PlayerWorld world;
    world.spawnPlayer({0.0f, 0.0f});
    ASSERT_EQ(ZarkinVask::Levels::Level::current(), nullptr);
    ZarkinVask::setLevelPlayerActive(true);
    ZarkinVask::clearLevelActions();
    ZarkinVask::showGhostIconOnHud(ZarkinVask::GhostKind::Sticky, 0);
    ZarkinVask::bumpGhostIconOnHud(ZarkinVask::GhostKind::Sticky);
    // The player tells the missing level every frame and plays on; no level comes of it.
    world.frames(10);
    EXPECT_EQ(ZarkinVask::Levels::Level::current(), nullptr);
    ASSERT_NE(Zarkin::instance, nullptr);
    EXPECT_NE(Zarkin::instance->stateMachine->currentState, nullptr);
}

} // namespace
