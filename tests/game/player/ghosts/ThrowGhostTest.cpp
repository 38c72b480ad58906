/*
 * Throws a sticky ghost along a tiled corridor and checks what happens when it meets a wall. The
 * helpers build the corridor, a ghost of full size and a hand-made contact. The static functions
 * for snapping a normal and for sticking are then called on their own, and the last two tests run
 * the action from start to a collision. Tiles have to be loaded before a ghost sticks, because
 * snapping looks at the tile beside it, and a player has to exist before start, which takes force
 * and direction from it.
 */
#include "game/player/ghosts/ThrowGhost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/graphics/GraphicsComponent.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/CollisionEvent.h"
#include "engine/physics/KinematicsComponent.h"
#include "game/player/ghosts/GhostStateMachine.h"
#include "game/player/ghosts/kinds/StickyGhost.h"
#include "game/player/hero/Zarkin.h"
#include "tests/support/PlayerWorld.h"

namespace {

using DEVizedu2::Vec2;
using testsupport::PlayerWorld;

constexpr float Pi = std::numbers::pi_v<float>;
// The square root of one half: each component of a unit normal on a 45 degree slope.
constexpr float C = 0.70710678f;

// Forty columns of 64 from x = 0 with a floor in the bottom row (its top at y = 64); the column of walls is
// given by the character at column 20 and the one at column 4.
void loadCorridor(PlayerWorld& world, char rightWall = '#', char leftWall = '#')
{
    // Every row above the floor is the same, so the two characters form walls as high as the
    // corridor and a test may use any height in it.
    std::string row(40, '.');
    row[20] = rightWall;
    row[4] = leftWall;
    // Six rows from the top edge at 384 down to 0. Column 20 covers x = 1280 to 1344 and column 4
    // covers 256 to 320.
    world.loadTiles({{row, row, row, row, row, std::string(40, '#')}}, {0.0f, 384.0f});
}

ZarkinVask::StickyGhost& spawnSticky(PlayerWorld& world)
{
    auto* ghost = static_cast<ZarkinVask::StickyGhost*>(
        DEVizedu2::ObjectFactory::instance->create(ZarkinVask::StickyGhost::ArchetypeFile));
    // Initialising shrinks the ghost, so this step has to run before the scale is set, or the size
    // given below would be lost.
    world.game().step(0.0f);
    // Dormant ghosts are shrunk; in use they have the archetype's size.
    ghost->transform()->scale = ghost->initialScale;
    return *ghost;
}

DEVizedu2::CollisionEvent wallContact(unsigned ghostId, Vec2 normalFromGhost, bool ghostIsB = false)
{
    const int ghost = static_cast<int>(ghostId);
    const int tiles = static_cast<int>(DEVizedu2::TileMapObjectId);
    // An event's normal points from its first object to its second. With the ghost second it is
    // negated, so both forms describe the same contact, with a penetration of 3.
    return ghostIsB ? DEVizedu2::CollisionEvent("CollisionStart", nullptr, tiles, ghost, -normalFromGhost, 3.0f)
                    : DEVizedu2::CollisionEvent("CollisionStart", nullptr, ghost, tiles, normalFromGhost, 3.0f);
}

// The snapped normal the sticking gives for the tile beside a ghost that touches it with that normal.
struct SnapCase {
    char tile;
    Vec2 contact;
    Vec2 snapped;
};

TEST(ThrowGhostTest, TheNormalSnapsToTheFaceOfTheTileBesideTheGhost)
{
    // A solid tile gives its upright face and a slope letter, in either case, its diagonal,
    // whatever the contact said. Water and air have no face to snap to and leave the normal as it
    // came.
    const SnapCase cases[] = {
        {'#', {0.6f, 0.8f}, {1.0f, 0.0f}},  {'C', {0.6f, -0.8f}, {1.0f, 0.0f}}, {'L', {0.9f, 0.1f}, {-C, -C}},
        {'l', {0.9f, 0.1f}, {-C, -C}},      {'J', {0.9f, 0.1f}, {C, -C}},        {'j', {0.9f, 0.1f}, {C, -C}},
        {'F', {0.9f, 0.1f}, {-C, C}},       {'f', {0.9f, 0.1f}, {-C, C}},        {'7', {0.9f, 0.1f}, {C, C}},
        {'t', {0.9f, 0.1f}, {C, C}},        {'w', {0.6f, 0.8f}, {0.6f, 0.8f}},   {'~', {0.6f, 0.8f}, {0.6f, 0.8f}},
        {'.', {0.6f, 0.8f}, {0.6f, 0.8f}},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(std::string(1, c.tile));
        // A new world for each case, since the tile map differs.
        PlayerWorld world;
        loadCorridor(world, c.tile);
        ZarkinVask::StickyGhost& ghost = spawnSticky(world);
        DEVizedu2::TransformComponent& place = *ghost.transform();
        // The circle (radius 24) reaches 4 units into column 20 from here.
        place.position = {1260.0f, 200.0f};
        Vec2 normal = c.contact;
        // The normal is changed in place. The collider is needed to find how far the ghost
        // reaches, and so which tile is beside it.
        ZarkinVask::ThrowGhost::snapWallNormal(place, normal, ghost.collider());
        EXPECT_NEAR(normal.x, c.snapped.x, 1e-5f);
        EXPECT_NEAR(normal.y, c.snapped.y, 1e-5f);
    }
}

TEST(ThrowGhostTest, AFloorOrCeilingNormalIsNotSnapped)
{
    PlayerWorld world;
    loadCorridor(world, 'L');
    ZarkinVask::StickyGhost& ghost = spawnSticky(world);
    ghost.transform()->position = {1260.0f, 200.0f};
    // With no x component there is no side to look at. The slope in column 20 would otherwise have
    // turned this into (-C, -C).
    Vec2 normal{0.0f, -1.0f};
    ZarkinVask::ThrowGhost::snapWallNormal(*ghost.transform(), normal, ghost.collider());
    EXPECT_EQ(normal.x, 0.0f);
    EXPECT_EQ(normal.y, -1.0f);
}

TEST(ThrowGhostTest, StickingStopsTheGhostSinksItIntoTheWallAndTurnsItToTheSurface)
{
    struct Case {
        const char* name;
        bool mirrored;
        Vec2 start;
        Vec2 normal;
        bool ghostIsB;
        float rotation;
    };
    // Both ghosts overlap their wall by 4: 1260 + 24 = 1284 against 1280, and 340 - 24 = 316
    // against 320. The unmirrored sprite gets a further half turn: the angle of (-1, 0) is Pi,
    // which makes 2 Pi, while the mirrored one keeps the normal's own angle, 0. The left case also
    // has the ghost as the event's second object.
    const Case cases[] = {
        {"right wall, facing +x", true, {1260.0f, 200.0f}, {1.0f, 0.0f}, false, 0.0f},
        {"left wall, facing -x", false, {340.0f, 200.0f}, {-1.0f, 0.0f}, true, 2.0f * Pi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld world;
        loadCorridor(world);
        ZarkinVask::StickyGhost& ghost = spawnSticky(world);
        ghost.transform()->position = c.start;
        ghost.graphics()->flipX = c.mirrored;
        ghost.body()->velocity = {500.0f, 0.0f};
        ZarkinVask::ThrowGhost::stickToWall(&ghost, wallContact(ghost.id, c.normal, c.ghostIsB));
        EXPECT_EQ(ghost.body()->velocity.x, 0.0f);
        EXPECT_EQ(ghost.wallNormal.x, c.normal.x);
        // Out of the penetration (3), then 8 into the wall.
        EXPECT_NEAR(ghost.transform()->position.x, c.start.x + c.normal.x * 5.0f, 1e-4f);
        EXPECT_NEAR(ghost.transform()->rotation, c.rotation, 1e-5f);
    }
}

TEST(ThrowGhostTest, TheStoredWallNormalIsTheContactNormalBeforeSnapping)
{
    PlayerWorld world;
    loadCorridor(world, 'L');
    ZarkinVask::StickyGhost& ghost = spawnSticky(world);
    ghost.transform()->position = {1260.0f, 200.0f};
    ghost.graphics()->flipX = true;
    ZarkinVask::ThrowGhost::stickToWall(&ghost, wallContact(ghost.id, {0.8f, 0.6f}));
    EXPECT_NEAR(ghost.wallNormal.x, 0.8f, 1e-6f);
    EXPECT_NEAR(ghost.wallNormal.y, 0.6f, 1e-6f);
    // The rotation does use the snapped normal: (-C, -C) has the angle -3/4 Pi, whereas (0.8, 0.6)
    // would give about 0.64.
    EXPECT_NEAR(ghost.transform()->rotation, std::atan2(-C, -C), 1e-5f);
}

TEST(ThrowGhostTest, OnlyAWorldContactOfTheThrownGhostEndsTheThrow)
{
    PlayerWorld world;
    loadCorridor(world);
    ZarkinVask::Zarkin& player = world.spawnPlayer({640.0f, 115.0f});
    ZarkinVask::StickyGhost& ghost = spawnSticky(world);
    // The opposite of the player's, so the check after start shows that the ghost takes over the
    // player's direction.
    ghost.graphics()->flipX = false;
    player.getComponent<DEVizedu2::GraphicsComponent>()->flipX = true;
    ZarkinVask::ThrowGhost throwing(&ghost);
    throwing.start();
    // The force acts as an impulse: the velocity is force times inverse mass, set at once without
    // a physics step.
    EXPECT_FLOAT_EQ(ghost.body()->velocity.x, player.throwForce * ghost.body()->inverseMass);
    EXPECT_TRUE(ghost.graphics()->flipX);

    const int self = static_cast<int>(ghost.id);
    const DEVizedu2::CollisionEvent withPlayer("CollisionStart", nullptr, self, static_cast<int>(player.id), {1, 0}, 1);
    throwing.onCollisionStart(&withPlayer);
    // The player touching the tiles: a world contact, but not one of the thrown ghost.
    const DEVizedu2::CollisionEvent others("CollisionStart", nullptr, static_cast<int>(player.id),
                                           static_cast<int>(DEVizedu2::TileMapObjectId), {1, 0}, 1);
    throwing.onCollisionStart(&others);
    EXPECT_FALSE(throwing.finished);
    EXPECT_NE(ghost.body()->velocity.x, 0.0f);

    // Here the ghost is the second object, so the normal (-1, 0) means a wall on its +x side. The
    // reserved id ends the throw as the tile map's would.
    const DEVizedu2::CollisionEvent reserved("CollisionStart", nullptr, static_cast<int>(DEVizedu2::ReservedObjectId),
                                             self, {-1, 0}, 1);
    throwing.onCollisionStart(&reserved);
    EXPECT_TRUE(throwing.finished);
    EXPECT_EQ(ghost.body()->velocity.x, 0.0f);
}

TEST(ThrowGhostTest, APlayerFacingMinusXThrowsTowardsMinusX)
{
    PlayerWorld world;
    loadCorridor(world);
    ZarkinVask::Zarkin& player = world.spawnPlayer({640.0f, 115.0f});
    ZarkinVask::StickyGhost& ghost = spawnSticky(world);
    player.getComponent<DEVizedu2::GraphicsComponent>()->flipX = false;
    ZarkinVask::ThrowGhost throwing(&ghost);
    throwing.start();
    // The sign is enough here; the size of the throw is checked in the test above.
    EXPECT_LT(ghost.body()->velocity.x, 0.0f);
    EXPECT_FALSE(ghost.graphics()->flipX);
}

} // namespace
