/*
 * Exercises a bomb ghost from two sides: an Explode action run by hand on a bomb placed over a
 * tile map, and a bomb thrown by a player at a wall. Both read the result from the map's tiles
 * after letting the world run, because the blast spreads outward with time. A throw starts when
 * the state machine enters InUse and counts as over once it leaves that state. The map has to be
 * loaded and the bomb spawned before the helpers that read them are used.
 */
#include "game/player/ghosts/kinds/BombGhost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/particles/ParticleEmitter.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "engine/tiles/TileMap.h"
#include "game/player/ghosts/Explode.h"
#include "game/player/ghosts/GhostStateMachine.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "tests/support/PlayerWorld.h"

namespace {

using DEVizedu2::Vec2;
using testsupport::PlayerWorld;
using ZarkinVask::BombGhost;
using ZarkinVask::GhostStateMachine;

constexpr float Origin = 384.0f; // the top of the maps; six rows of 64 down to y = 0

// Rows count downwards while y grows upwards, so the row is subtracted from Origin: cell (3, 2)
// gives x = 192 + 32 = 224 and y = 384 - 128 - 32 = 224.
Vec2 cellCentre(int column, int row)
{
    return {64.0f * static_cast<float>(column) + 32.0f, Origin - 64.0f * static_cast<float>(row) - 32.0f};
}

class BombGhostTest : public ::testing::Test {
protected:
    void loadRows(const std::vector<std::string>& rows) { map = &world.loadTiles({rows}, {0.0f, Origin}); }

    BombGhost& spawnBomb()
    {
        bomb = static_cast<BombGhost*>(DEVizedu2::ObjectFactory::instance->create(BombGhost::ArchetypeFile));
        world.game().step(0.0f);
        bomb->transform()->scale = bomb->initialScale;
        return *bomb;
    }

    // The map rows as characters: '.' empty, 'C' breakable, '#' solid.
    [[nodiscard]] char at(int column, int row) const
    {
        switch (map->tileAt(0, column, row)) {
        case 0: return '.';
        case 1: return '#';
        case 8: return 'C';
        // An id outside the three known ones reads as '?', which matches no expectation and so
        // shows up as a failure.
        default: return '?';
        }
    }

    [[nodiscard]] int fuseEmitters(bool emitting) const
    {
        int count = 0;
        if (DEVizedu2::ParticleManager* particles = DEVizedu2::ParticleManager::current()) {
            for (const auto& emitter : particles->emitters) {
                count += emitter->ownerId == bomb->id && emitter->emitting == emitting ? 1 : 0;
            }
        }
        return count;
    }

    PlayerWorld world;
    DEVizedu2::TileMap* map = nullptr;
    BombGhost* bomb = nullptr;
};

TEST_F(BombGhostTest, TheTileDestroyDelayComesFromTheGameSettings)
{
    spawnBomb();
    EXPECT_FLOAT_EQ(BombGhost::tileDestroyDelay, 0.15f);
}

TEST_F(BombGhostTest, TheExplosionBreaksTheTileUnderItAtOnceAndItsNeighboursRingByRing)
{
    loadRows({
        "..........",
        ".CCCCC....",
        ".CCCC#....",
        ".CCCCC....",
        "..........",
        "##########",
    });
    spawnBomb().transform()->position = cellCentre(3, 2);
    ZarkinVask::Explode explode(bomb);
    explode.execute();
    EXPECT_EQ(at(3, 2), '.');
    EXPECT_EQ(at(2, 2), 'C');
    EXPECT_EQ(at(4, 1), 'C');

    // After 0.05 s the first ring still stands; 0.07 s more makes 0.12 s, by which it is gone
    // while the second ring is not.
    world.seconds(0.05f);
    EXPECT_EQ(at(2, 2), 'C');
    world.seconds(0.07f);
    // The first ring, diagonals included; the solid tile stays.
    const std::vector<std::pair<int, int>> firstRing{{2, 1}, {3, 1}, {4, 1}, {2, 2}, {4, 2}, {2, 3}, {3, 3}, {4, 3}};
    for (const auto& [column, row] : firstRing) {
        EXPECT_EQ(at(column, row), '.') << column << ", " << row;
    }
    EXPECT_EQ(at(5, 2), '#');
    EXPECT_EQ(at(1, 2), 'C');
    // Now 0.12 + 0.15 + 0.05 = 0.32 s have passed, enough for the second ring, two cells from the
    // centre.
    world.seconds(BombGhost::tileDestroyDelay + 0.05f);
    EXPECT_EQ(at(1, 2), '.');
    EXPECT_EQ(at(5, 1), '.');
    EXPECT_EQ(at(5, 2), '#');
}

TEST_F(BombGhostTest, AnExplosionOutsideTheMapBreaksNothingButStillSmokes)
{
    loadRows({"CC", "CC"});
    // The 2 by 2 map covers x 0 to 128 and y 256 to 384, so this point lies to the left of it and
    // above it.
    spawnBomb().transform()->position = {-100.0f, 1000.0f};
    DEVizedu2::ParticleManager* particles = DEVizedu2::ParticleManager::current();
    ASSERT_NE(particles, nullptr);
    const std::size_t before = particles->emitters.size();
    ZarkinVask::Explode(bomb).execute();
    EXPECT_EQ(particles->emitters.size(), before + 3);
    world.seconds(0.5f);
    for (int column = 0; column < 2; ++column) {
        EXPECT_EQ(at(column, 0), 'C');
        EXPECT_EQ(at(column, 1), 'C');
    }
}

// A player on the floor facing +x; a wall at column 20 of the given tile.
class ThrownBombTest : public BombGhostTest {
protected:
    void build(char wall)
    {
        std::string row(40, '.');
        row[20] = wall;
        loadRows({row, row, row, row, row, std::string(40, '#')});
        // With y = 115 the row is (384 - 115) / 64 = 4.2, so the player stands in row 4, just
        // above the floor. The wall's face is 640 units away at x = 1280.
        player = &world.spawnPlayer({640.0f, 115.0f});
        player->getComponent<DEVizedu2::GraphicsComponent>()->flipX = true;
        spawnBomb();
        bomb->stateMachine->changeState(GhostStateMachine::InUse, 0.0f);
    }

    ZarkinVask::Zarkin* player = nullptr;
};

TEST_F(ThrownBombTest, AThrownBombExplodesOnTheBreakableWallItHitsAndDrops)
{
    build('C');
    EXPECT_EQ(fuseEmitters(true), 3);
    // The frame limit ends the loop for a bomb that never hits; the check after it then fails
    // instead of the test hanging.
    for (int i = 0; i < 180 && bomb->stateMachine->currentState == GhostStateMachine::InUse; ++i) {
        world.frames(1);
    }
    EXPECT_NE(bomb->stateMachine->currentState, GhostStateMachine::InUse);
    EXPECT_EQ(fuseEmitters(true), 0);
    world.seconds(0.2f);
    // The bomb flew at the height of row 4; that tile of the wall and those beside it are gone.
    EXPECT_EQ(at(20, 4), '.');
    EXPECT_EQ(at(20, 3), '.');
    // Row 0 is four rings above the hit, so it needs more time than the neighbours checked before.
    world.seconds(1.0f);
    EXPECT_EQ(at(20, 0), '.');
}

TEST_F(ThrownBombTest, ASolidWallStillSetsTheBombOff)
{
    build('#');
    for (int i = 0; i < 180 && bomb->stateMachine->currentState == GhostStateMachine::InUse; ++i) {
        world.frames(1);
    }
    EXPECT_NE(bomb->stateMachine->currentState, GhostStateMachine::InUse);
    world.seconds(0.5f);
    EXPECT_EQ(at(20, 4), '#');
}

TEST_F(ThrownBombTest, TheInstrumentRecallsABombInFlightWithoutAnExplosion)
{
    build('C');
    world.frames(3);
    ASSERT_EQ(bomb->stateMachine->currentState, GhostStateMachine::InUse);
    player->stateMachine->changeState(ZarkinVask::ZarkinStateMachine::Vaskming, 0.0f);
    // A zero-length update lets the bomb react to the player's state without any game time
    // passing.
    bomb->stateMachine->update(0.0f);
    EXPECT_EQ(bomb->stateMachine->currentState, GhostStateMachine::Returning);
    EXPECT_TRUE(bomb->actions()->actions->isEmpty());
    EXPECT_EQ(fuseEmitters(true), 0);
    player->stateMachine->changeState(ZarkinVask::ZarkinStateMachine::Idle, 0.0f);
    // An explosion that was still queued would break the wall during this second.
    world.seconds(1.0f);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(at(20, row), 'C');
    }
}

} // namespace
