/*
 * Follows a sticky ghost from the throw through flight and planting to its return. The state
 * machine stays in InUse both in flight and on the wall, so planted tells the two apart, and a
 * StickyAction in the ghost's action lanes does the holding once it is planted. Contacts with the
 * player are handed to that action as hand-made collision events, so a grab can be tested wherever
 * the player stands. An instrument state of the player, or a wall that disappears, sends the ghost
 * back.
 */
#include "game/player/ghosts/kinds/StickyGhost.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/actions/ActionComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/CollisionEvent.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/tiles/TileLayer.h"
#include "engine/tiles/TileMap.h"
#include "game/player/ghosts/GhostStateMachine.h"
#include "game/player/ghosts/GhostUse.h"
#include "game/player/ghosts/StickyAction.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "tests/support/PlayerWorld.h"

namespace {

using DEVizedu2::Vec2;
using testsupport::PlayerWorld;
using ZarkinVask::GhostStateMachine;
using ZarkinVask::StickyAction;
using ZarkinVask::StickyGhost;
using ZarkinVask::ZarkinStateMachine;

constexpr unsigned WallColumn = 20;

// A player on a floor (top at y = 64) facing +x towards a wall at column 20 (x 1280 to 1344), or a corridor
// without the wall; a sticky ghost put to use from the player's position.
class StickyGhostTest : public ::testing::Test {
protected:
    void build(bool withWall = true)
    {
        std::string row(40, '.');
        if (withWall) {
            row[WallColumn] = '#';
        }
        map = &world.loadTiles({{row, row, row, row, row, std::string(40, '#')}}, {0.0f, 384.0f});
        player = &world.spawnPlayer({640.0f, 115.0f});
        player->getComponent<DEVizedu2::GraphicsComponent>()->flipX = true;
        ghost = static_cast<StickyGhost*>(DEVizedu2::ObjectFactory::instance->create(StickyGhost::ArchetypeFile));
        // This place is far from the player, so a flight that starts near (640, 115) shows that
        // the throw moved the ghost there.
        ghost->transform()->position = {200.0f, 300.0f};
        world.game().step(0.0f);
        ghost->stateMachine->changeState(GhostStateMachine::InUse, 0.0f);
    }

    // A failed assertion here leaves only this helper, not the calling test, so the tests that use
    // the action check hold() for null themselves.
    void throwUntilPlanted()
    {
        for (int i = 0; i < 180 && !ghost->planted; ++i) {
            world.frames(1);
        }
        ASSERT_TRUE(ghost->planted);
    }

    // Looks through all lanes and returns the first StickyAction, or null when there is none. The
    // lanes hold the action, so the pointer is good only while the action stays in its lane.
    [[nodiscard]] StickyAction* hold() const
    {
        for (auto& [number, lane] : ghost->actions()->actions->lanes) {
            for (const auto& action : lane->actions) {
                if (auto* found = dynamic_cast<StickyAction*>(action.get())) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // The event names the pair by id, the player first and the ghost second.
    [[nodiscard]] DEVizedu2::CollisionEvent touch(const char* name) const
    {
        return {name, nullptr, static_cast<int>(player->id), static_cast<int>(ghost->id), {1.0f, 0.0f}, 1.0f};
    }

    // The player in an instrument state, as the instrument key puts it there.
    void playInstrument() { player->stateMachine->changeState(ZarkinStateMachine::Vaskming, 0.0f); }

    PlayerWorld world;
    DEVizedu2::TileMap* map = nullptr;
    ZarkinVask::Zarkin* player = nullptr;
    StickyGhost* ghost = nullptr;
};

TEST_F(StickyGhostTest, AThrownGhostFliesFromThePlayerAndSticksToTheWallItHits)
{
    build();
    world.frames(4);
    EXPECT_GT(ghost->transform()->position.x, 640.0f);
    EXPECT_NEAR(ghost->transform()->position.y, 115.0f, 1.0f);
    throwUntilPlanted();
    EXPECT_EQ(ghost->stateMachine->currentState, GhostStateMachine::InUse);
    EXPECT_EQ(ghost->body()->velocity.x, 0.0f);
    EXPECT_NEAR(ghost->transform()->rotation, 0.0f, 1e-5f);
    // Whatever the contact normal was, the wall's face turns the ghost straight to it.
    EXPECT_GT(ghost->wallNormal.x, 0.0f);
    // Pressed into the wall: the circle (radius 24) reaches past its face at x = 1280.
    EXPECT_GT(ghost->transform()->position.x + 24.0f, 1280.0f);
    // Together with the check above this puts the centre between 1256 and 1280: the ghost overlaps
    // the wall, but its centre stays outside.
    EXPECT_LT(ghost->transform()->position.x, 1280.0f);
    ASSERT_NE(hold(), nullptr);
    EXPECT_TRUE(hold()->started);
}

TEST_F(StickyGhostTest, ATouchPullsThePlayerOntoThePlantedGhostAndAnInstrumentHitLetsGo)
{
    build();
    throwUntilPlanted();
    world.frames(5); // past the late-grab window
    StickyAction* holding = hold();
    ASSERT_NE(holding, nullptr);
    const DEVizedu2::CollisionEvent start = touch("CollisionStart");
    holding->onCollisionStart(&start);
    EXPECT_EQ(player->stateMachine->currentState, ZarkinStateMachine::Stuck);
    EXPECT_EQ(player->stuckTo, ghost);
    // The ghost faces +x, so the player hangs 30 to its left, facing -x.
    EXPECT_FALSE(player->getComponent<DEVizedu2::GraphicsComponent>()->flipX);
    world.seconds(1.2f);
    EXPECT_NEAR(player->getComponent<DEVizedu2::TransformComponent>()->position.x,
                ghost->transform()->position.x - 30.0f, 1.0f);
    EXPECT_EQ(player->stateMachine->currentState, ZarkinStateMachine::Stuck);

    ZarkinVask::vaskHit(player);
    world.frames(2);
    // Searched for again instead of using holding, which must not be relied on once the lane has
    // dropped the action.
    EXPECT_EQ(hold(), nullptr);
    EXPECT_EQ(player->stuckTo, nullptr);
}

TEST_F(StickyGhostTest, NoGrabWhileRidingTheTurtleAlreadyStuckOrByALateContinuedContact)
{
    build();
    throwUntilPlanted();
    world.frames(5);
    StickyAction* holding = hold();
    ASSERT_NE(holding, nullptr);
    const DEVizedu2::CollisionEvent start = touch("CollisionStart");
    const DEVizedu2::CollisionEvent continued = touch("CollisionContinued");

    // Five frames after planting, a contact that merely continues no longer grabs, while a new one
    // still would.
    holding->onCollisionContinued(&continued);
    EXPECT_NE(player->stateMachine->currentState, ZarkinStateMachine::Stuck);

    player->ridingTurtle = true;
    holding->onCollisionStart(&start);
    EXPECT_NE(player->stateMachine->currentState, ZarkinStateMachine::Stuck);
    // Cleared so that the next check depends on the player being stuck already and not on the
    // turtle.
    player->ridingTurtle = false;

    // A second ghost that is never thrown; only its address matters, to see that stuckTo keeps it.
    StickyGhost other;
    player->stateMachine->changeState(ZarkinStateMachine::Stuck, 0.0f);
    player->stuckTo = &other;
    holding->onCollisionStart(&start);
    EXPECT_EQ(player->stuckTo, &other);
    // The local ghost ends with the test body while the player lives on in the fixture, so the
    // pointer must not outlast it.
    player->stuckTo = nullptr;
}

TEST_F(StickyGhostTest, APlayerAlreadyTouchingWhenTheGhostIsPlantedIsGrabbedByTheContinuedContact)
{
    build();
    throwUntilPlanted();
    StickyAction* holding = hold();
    ASSERT_NE(holding, nullptr);
    // No frame has run since planting, so the timer is still within the window in which a
    // continued contact counts.
    ASSERT_LE(holding->timer, StickyAction::LateGrabWindow);
    const DEVizedu2::CollisionEvent continued = touch("CollisionContinued");
    holding->onCollisionContinued(&continued);
    EXPECT_EQ(player->stateMachine->currentState, ZarkinStateMachine::Stuck);
    EXPECT_EQ(player->stuckTo, ghost);
}

TEST_F(StickyGhostTest, ThePlayingInstrumentRecallsAGhostStillInFlight)
{
    build();
    world.frames(3);
    playInstrument();
    // No time passes in this update; it only lets the state machine see the player's instrument
    // state.
    ghost->stateMachine->update(0.0f);
    EXPECT_EQ(ghost->stateMachine->currentState, GhostStateMachine::Returning);
    EXPECT_TRUE(ghost->actions()->actions->isEmpty());
}

TEST_F(StickyGhostTest, ThePlayingInstrumentRecallsAPlantedGhostAndClearsPlanted)
{
    build();
    throwUntilPlanted();
    playInstrument();
    ghost->stateMachine->update(0.0f);
    EXPECT_EQ(ghost->stateMachine->currentState, GhostStateMachine::Returning);
    EXPECT_FALSE(ghost->planted);
    EXPECT_TRUE(ghost->actions()->actions->isEmpty());
}

TEST_F(StickyGhostTest, APlantedGhostWhoseWallIsGoneReturnsByItself)
{
    build();
    throwUntilPlanted();
    world.frames(2);
    // With the wall still there the ghost stays, so the return below comes from the missing tiles.
    EXPECT_EQ(ghost->stateMachine->currentState, GhostStateMachine::InUse);
    // Rows 0 to 4 are the wall; row 5 is the floor and is left in place.
    for (unsigned row = 0; row < 5; ++row) {
        map->layers[0]->setTile(WallColumn, row, 0);
    }
    world.frames(1);
    EXPECT_EQ(ghost->stateMachine->currentState, GhostStateMachine::Returning);
    EXPECT_FALSE(ghost->planted);
}

TEST_F(StickyGhostTest, AGhostThatTouchesNoTerrainFliesOnInUse)
{
    build(false);
    world.seconds(1.0f);
    EXPECT_EQ(ghost->stateMachine->currentState, GhostStateMachine::InUse);
    EXPECT_FALSE(ghost->planted);
    EXPECT_GT(ghost->body()->velocity.x, 0.0f);
}

} // namespace
