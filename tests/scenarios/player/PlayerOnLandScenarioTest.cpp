// The hero on the first level, driven by keys held across frames as a player holds them: walking, a wall,
// jumping, a slope and the instrument.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/objects/TransformComponent.h"
#include "engine/physics/ColliderComponent.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/TileCollision.h"
#include "game/player/hero/VaskmingEvent.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "tests/support/EventProbe.h"
#include "tests/support/LevelSession.h"

namespace {

using DEVizedu2::Vec2;
using Machine = ZarkinVask::ZarkinStateMachine;
using ZarkinVask::Zarkin;

constexpr const char* FirstLevel = "Resources/Levels/level1.qfl";
constexpr float Frame = 1.0f / 60.0f;
constexpr float TileSize = 64.0f;
constexpr float StartGround = -896.0f; // the top of the floor the hero starts on
// A box corner this far inside a solid tile has gone through it. Pressed against a wall the hero shakes by a
// few units: the wall probe lets go of the key at 30 units, the push comes back, and the contact with wall and
// floor at once pushes out along their mean normal, so only part of the overlap.
constexpr float WallInset = 5.0f;
constexpr float HalfWidth = 30.0f;     // of the hero's box
constexpr float GroundReach = 7.5f;    // the hero comes to rest as soon as its feet are this close

class PlayerOnLandScenarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session.enterLevel(FirstLevel);
        ASSERT_NE(Zarkin::instance, nullptr);
    }

    Zarkin& hero() { return *Zarkin::instance; }
    Vec2 position() { return hero().getComponent<DEVizedu2::TransformComponent>()->position; }
    const DEVizedu2::State* state() { return hero().stateMachine->currentState; }

    // The corners of the hero's box, each moved WallInset towards its centre.
    std::vector<Vec2> insetCorners()
    {
        const auto* transform = hero().getComponent<DEVizedu2::TransformComponent>();
        const auto* box = static_cast<const DEVizedu2::Physics::Box*>(
            hero().getComponent<DEVizedu2::ColliderComponent>()->shape);
        const Vec2 centre = box->centre(*transform);
        const Vec2 half = box->halfExtents(*transform) - Vec2{WallInset, WallInset};
        return {centre + Vec2{-half.x, -half.y}, centre + Vec2{half.x, -half.y}, centre + Vec2{-half.x, half.y},
                centre + half};
    }
    // No corner of the box is inside a solid block.
    bool clearOfSolidTiles()
    {
        return std::ranges::none_of(insetCorners(), [](const Vec2& corner) {
            const int id = DEVizedu2::tileCollisionIdAt(DEVizedu2::TerrainLayer, corner);
            return id == DEVizedu2::toInt(DEVizedu2::TileCollisionId::Solid) ||
                   id == DEVizedu2::toInt(DEVizedu2::TileCollisionId::DestructibleSolid);
        });
    }

    testsupport::LevelSession session;
    testsupport::HeadlessCore& game = session.game;
};

TEST_F(PlayerOnLandScenarioTest, WalkingRightForASecondMovesTheHeroRightAndNeverThroughAWall)
{
    const Vec2 start = position();
    game.pressKey(Zarkin::controls.right);
    for (int frame = 0; frame < 60; ++frame) {
        game.step(Frame);
        ASSERT_TRUE(clearOfSolidTiles()) << "frame " << frame;
    }
    game.releaseKey(Zarkin::controls.right);
    game.step(Frame);
    EXPECT_GT(position().x, start.x + 300.0f);
    EXPECT_NEAR(position().y, start.y, 1.0f);
    EXPECT_EQ(state(), Machine::Idle);
}

TEST_F(PlayerOnLandScenarioTest, WalkingIntoTheLevelsLeftWallStopsAtIt)
{
    // The level's left edge is a column of solid blocks from x = 0 to 64.
    game.pressKey(Zarkin::controls.left);
    float leftmost = position().x;
    for (int frame = 0; frame < 90; ++frame) {
        game.step(Frame);
        ASSERT_TRUE(clearOfSolidTiles()) << "frame " << frame;
        leftmost = std::min(leftmost, position().x);
    }
    game.releaseKey(Zarkin::controls.left);
    game.step(Frame);
    EXPECT_LT(leftmost, TileSize + HalfWidth + 1.0f); // it got there
    EXPECT_GE(leftmost, TileSize + HalfWidth - WallInset);
}

TEST_F(PlayerOnLandScenarioTest, AJumpLeavesTheGroundAndLands)
{
    const Vec2 start = position();
    std::vector<const DEVizedu2::State*> states;
    float highest = start.y;
    game.pressKey(Zarkin::controls.jump1);
    for (int frame = 0; frame < 120; ++frame) {
        if (frame == 12) {
            game.releaseKey(Zarkin::controls.jump1);
        }
        game.step(Frame);
        highest = std::max(highest, position().y);
        if (states.empty() || states.back() != state()) {
            states.push_back(state());
        }
    }
    EXPECT_GT(highest, start.y + 100.0f);
    EXPECT_EQ(states, (std::vector<const DEVizedu2::State*>{Machine::Jumping, Machine::Jumped, Machine::Falling,
                                                            Machine::Idle}));
    EXPECT_GE(position().y, start.y - 0.1f);
    EXPECT_LE(position().y, start.y + GroundReach);
    EXPECT_NEAR(position().x, start.x, 0.01f);
}

TEST_F(PlayerOnLandScenarioTest, ATapTooShortToBeHeldCannotWalkButCanJump)
{
    const Vec2 start = position();
    game.pressKey(Zarkin::controls.right);
    game.pressKey(Zarkin::controls.jump2);
    game.step(Frame);
    game.releaseKey(Zarkin::controls.right);
    game.releaseKey(Zarkin::controls.jump2);
    game.step(Frame);
    EXPECT_EQ(state(), Machine::Jumped);
    for (int frame = 0; frame < 60; ++frame) {
        game.step(Frame);
    }
    EXPECT_NEAR(position().x, start.x, 0.01f);
}

TEST_F(PlayerOnLandScenarioTest, TenSecondsAtRestBringTheCuteIdleWhoseEndReturnsToRest)
{
    for (int frame = 0; frame < 10 * 60 + 2 && state() != Machine::CuteIdle; ++frame) {
        game.step(Frame);
    }
    ASSERT_EQ(state(), Machine::CuteIdle);
    EXPECT_GE(hero().stateTimer, 10.0f);
    // The cute idle plays once; its end takes the hero back to rest with the rest time started anew.
    int frames = 0;
    while (state() == Machine::CuteIdle && frames < 10 * 60) {
        game.step(Frame);
        ++frames;
    }
    EXPECT_EQ(state(), Machine::Idle);
    EXPECT_LT(hero().stateTimer, 0.1f);
    EXPECT_GT(frames, 30);
}

TEST_F(PlayerOnLandScenarioTest, TheHeroClimbsTheSlopeOfTheFirstHill)
{
    // The first hill: a slope up from x = 896 to a top two tiles higher, flat from x = 1024.
    constexpr float HillTop = StartGround + 2 * TileSize;
    game.pressKey(Zarkin::controls.right);
    bool onTop = false;
    for (int frame = 0; frame < 150 && !onTop; ++frame) {
        game.step(Frame);
        ASSERT_TRUE(clearOfSolidTiles()) << "frame " << frame;
        onTop = position().x > 1050.0f && position().y > HillTop + 45.0f;
    }
    game.releaseKey(Zarkin::controls.right);
    EXPECT_TRUE(onTop) << position().x << ", " << position().y;
    EXPECT_GE(position().y, HillTop + 50.0f - 0.1f);
    EXPECT_LE(position().y, HillTop + 50.0f + GroundReach);
}

TEST_F(PlayerOnLandScenarioTest, EveryInstrumentHitPostsOneEvent)
{
    std::vector<testsupport::HeardEvent> heard;
    testsupport::EventProbe probe("probe", heard);
    probe.listen(ZarkinVask::VaskmingEventName);
    const int vask = Zarkin::controls.vaskBoth;
    // Frames a little longer than the fixed step, so each has a second, short sub-step: the press counts in
    // the first sub-step only.
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            game.step(Frame * 1.2f);
        }
    };
    game.pressKey(vask);
    frames(10);
    EXPECT_EQ(heard.size(), 1u); // held for ten frames: one hit
    EXPECT_EQ(state(), Machine::Vaskming);
    game.releaseKey(vask);
    frames(2);
    game.pressKey(vask);
    frames(2);
    game.releaseKey(vask);
    frames(40);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(state(), Machine::Idle);
}

} // namespace
