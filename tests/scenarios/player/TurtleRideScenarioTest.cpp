// The final level ridden as a player rides it: the turtle summoned from its grave, mounted from the
// inventory in the pool, steered down under the rock that closes the pool to swimmers and up again, jumped off
// at the far bank; and a rider stranded on land, with the turtle's complaint, back in the water.

#include <gtest/gtest.h>

#include <functional>

#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/KinematicsComponent.h"
#include "game/player/ghosts/GhostStateMachine.h"
#include "game/player/ghosts/kinds/TurtleGhost.h"
#include "game/player/graves/Grave.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "game/player/hero/states/ZarkinSwimState.h"
#include "game/player/hero/states/ZarkinTurtleState.h"
#include "tests/support/LevelSession.h"

namespace {

using DEVizedu2::Vec2;
using Turtle = ZarkinVask::ZarkinTurtleState;
using ZarkinVask::Zarkin;

constexpr int Second = 60; // frames
// The deep pool of the final level: its surface row's top level with both banks, a rock down into it from x 1920
// to 2176 that leaves two rows above the floor open.
constexpr float WaterTop = -768.0f;
constexpr float RockLeft = 1920.0f;
constexpr float RockRight = 2176.0f;
constexpr float RockBottom = -1088.0f;
constexpr float FarBank = 3200.0f;

class TurtleRideScenarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session.enterLevel("Resources/Levels/final.qfl");
        ASSERT_NE(Zarkin::instance, nullptr);
        grave = static_cast<ZarkinVask::Grave*>(session.findObject("TurtleGrave"));
        ASSERT_NE(grave, nullptr);
        turtle = dynamic_cast<ZarkinVask::TurtleGhost*>(grave->heldGhost);
        ASSERT_NE(turtle, nullptr);
    }

    Zarkin& hero() { return *Zarkin::instance; }
    Vec2& heroAt() { return hero().getComponent<DEVizedu2::TransformComponent>()->position; }
    const DEVizedu2::State* state() { return hero().stateMachine->currentState; }
    DEVizedu2::KinematicsComponent& body() { return *hero().getComponent<DEVizedu2::KinematicsComponent>(); }
    bool bubbleShown() { return turtle->speechBubble->getComponent<DEVizedu2::GraphicsComponent>()->visible; }
    void tap(int key, int frames = 3)
    {
        session.game.pressKey(key);
        session.frames(frames);
        session.game.releaseKey(key);
        session.frames(2);
    }
    // Frames with the keys held until the condition holds, at most that many; false when it never did.
    bool holdUntil(std::initializer_list<int> keys, int most, const std::function<bool()>& condition)
    {
        for (const int key : keys) {
            session.game.pressKey(key);
        }
        bool reached = false;
        for (int frame = 0; frame < most && !(reached = condition()); ++frame) {
            session.frames(1);
        }
        for (const int key : keys) {
            session.game.releaseKey(key);
        }
        session.frames(1);
        return reached;
    }
    // Walks to the grave, strikes until its turtle comes out, then walks into the pool and mounts it.
    void mountInThePool()
    {
        const ZarkinVask::ZarkinControls& keys = Zarkin::controls;
        const float graveX = session.positionOf(grave).x;
        ASSERT_TRUE(holdUntil({keys.right}, 3 * Second, [&] { return heroAt().x > graveX - 40.0f; }));
        session.frames(20);
        for (int strikes = 0; grave->heldGhost && strikes < 12; ++strikes) {
            tap(keys.vaskLeft, 2);
            session.frames(4);
        }
        ASSERT_EQ(grave->heldGhost, nullptr);
        session.frames(Second);
        ASSERT_EQ(hero().slotKinds[0], ZarkinVask::GhostKind::Turtle);
        ASSERT_TRUE(holdUntil({keys.right}, 4 * Second, [&] { return heroAt().x > 1100.0f; }));
        session.frames(Second);
        ASSERT_EQ(state(), ZarkinVask::ZarkinSwimState::Floating);
        tap(keys.useGhost);
        session.frames(2);
        ASSERT_TRUE(hero().ridingTurtle);
        ASSERT_EQ(state(), Turtle::Idle);
    }

    testsupport::LevelSession session;
    ZarkinVask::Grave* grave = nullptr;
    ZarkinVask::TurtleGhost* turtle = nullptr;
};

TEST_F(TurtleRideScenarioTest, TheRiderDivesUnderTheRockSurfacesAndJumpsOffOntoTheFarBank)
{
    mountInThePool();
    const ZarkinVask::ZarkinControls& keys = Zarkin::controls;
    // Gravity stays off in the water: the rider floats where it steers.
    EXPECT_FALSE(body().hasGravity());
    EXPECT_EQ(turtle->stateMachine->currentState, ZarkinVask::GhostStateMachine::InUse);

    // Down and right together, the diagonal push, to the gap under the rock.
    const Vec2 start = heroAt();
    ASSERT_TRUE(holdUntil({keys.down, keys.right}, 3 * Second, [&] { return heroAt().y < RockBottom - 50.0f; }));
    EXPECT_GT(heroAt().x, start.x + 40.0f);
    EXPECT_EQ(state(), Turtle::Idle); // the keys let go
    ASSERT_TRUE(holdUntil({keys.right}, 6 * Second, [&] { return heroAt().x > RockRight + 80.0f; }));
    EXPECT_LT(heroAt().y, RockBottom);
    ASSERT_TRUE(holdUntil({keys.up, keys.right}, 6 * Second, [&] { return heroAt().y > WaterTop - 40.0f; }));
    ASSERT_TRUE(holdUntil({keys.right}, 8 * Second, [&] { return heroAt().x > FarBank - 120.0f; }));
    EXPECT_TRUE(hero().ridingTurtle);

    // Up to the surface by the bank, where a jump leaves the turtle as a jump from the ground.
    ASSERT_TRUE(holdUntil({keys.up}, 3 * Second, [&] { return heroAt().y > WaterTop - 30.0f; }));
    session.game.pressKey(keys.up);
    session.game.pressKey(keys.jump1);
    session.frames(2);
    EXPECT_FALSE(hero().ridingTurtle);
    session.frames(10);
    session.game.releaseKey(keys.jump1);
    session.game.releaseKey(keys.up);
    EXPECT_TRUE(holdUntil({keys.right}, 2 * Second, [&] { return heroAt().x > FarBank + 100.0f; }));
    session.frames(Second);
    EXPECT_GT(heroAt().y, WaterTop);                      // standing on the far bank
    EXPECT_NE(turtle->stateMachine->currentState, ZarkinVask::GhostStateMachine::InUse);
}

TEST_F(TurtleRideScenarioTest, AStrandedRiderFallsWithLandGravityAndHearsTheTurtleUntilBackInTheWater)
{
    mountInThePool();
    // Lifted out over the far bank: the rider falls with gravity and lands stranded.
    heroAt() = {FarBank + 300.0f, WaterTop + 300.0f};
    session.frames(3);
    EXPECT_EQ(state(), Turtle::Falling);
    EXPECT_TRUE(body().hasGravity());
    EXPECT_FLOAT_EQ(body().terminalVelocity.y, hero().terminalVelocity.y);
    session.frames(Second);
    EXPECT_FALSE(bubbleShown());
    session.frames(Second);
    EXPECT_TRUE(bubbleShown()); // after 1.5 s stranded
    session.frames(3 * Second);
    EXPECT_TRUE(bubbleShown()); // showing again after its 2.3 s

    // Back in the pool the complaint stops at once.
    heroAt() = {2800.0f, WaterTop - 100.0f};
    session.frames(3);
    EXPECT_EQ(state(), Turtle::Idle);
    EXPECT_FALSE(body().hasGravity());
    EXPECT_FALSE(bubbleShown());

    // Stranded again on the bank, a jump there leaves the turtle with a land jump.
    heroAt() = {FarBank + 300.0f, WaterTop + 60.0f};
    session.frames(Second);
    ASSERT_EQ(state(), Turtle::Falling);
    session.game.pressKey(Zarkin::controls.jump2);
    session.frames(2);
    session.game.releaseKey(Zarkin::controls.jump2);
    EXPECT_FALSE(hero().ridingTurtle);
    EXPECT_EQ(hero().stateMachine->previousState, Turtle::Dismount);
    EXPECT_GT(body().velocity.y, 0.0f);
}

} // namespace
