// The hero in the first level's pool, driven by keys held across frames as a player holds them: walking in,
// floating at the surface, swimming across, playing the instrument in the water and climbing out onto the far
// bank. The hero is put down on the bank left of the pool, a few steps from its edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Core.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/objects/TransformComponent.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/physics/KinematicsComponent.h"
#include "game/player/ghosts/GhostStateMachine.h"
#include "game/player/ghosts/kinds/BalloonGhost.h"
#include "game/player/ghosts/kinds/RocketGhost.h"
#include "game/player/hero/VaskmingEvent.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/ZarkinProbes.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "game/player/hero/states/ZarkinSwimState.h"
#include "tests/support/EventProbe.h"
#include "tests/support/LevelSession.h"

namespace {

using DEVizedu2::Vec2;
using Machine = ZarkinVask::ZarkinStateMachine;
using Swim = ZarkinVask::ZarkinSwimState;
using ZarkinVask::Zarkin;

constexpr const char* FirstLevel = "Resources/Levels/level1.qfl";
constexpr float Frame = 1.0f / 60.0f;
// The pool: nine cells of water between the banks, its surface row level with the ground on both sides.
constexpr float PoolLeft = 4416.0f;
constexpr float PoolRight = 4992.0f;
constexpr float WaterTop = -896.0f;   // the top of the surface row and of both banks
constexpr float PoolFloor = -1088.0f; // the top of the stone under the water
constexpr float HalfHeight = 50.0f;   // of the hero's box
constexpr float HalfWidth = 28.0f;
// The physics brakes a body whose centre is this far into the surface row, so a floating hero rests there.
constexpr float BrakingBand = 0.15f * 64.0f;
const Vec2 OnTheLeftBank{PoolLeft - 166.0f, WaterTop + HalfHeight};

bool isSwimState(const DEVizedu2::State* state)
{
    return state == Swim::Init || state == Swim::Floating || state == Swim::Swimming ||
           state == Swim::SwimmingVaskming || state == Swim::UseGhost || state == Swim::Vaskming ||
           state == Swim::ExitWater;
}

class SwimScenarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session.enterLevel(FirstLevel);
        ASSERT_NE(Zarkin::instance, nullptr);
        transform().position = OnTheLeftBank;
        game.steps(5, Frame);
        ASSERT_EQ(state(), Machine::Idle);
        probe.listen(ZarkinVask::VaskmingEventName);
    }

    Zarkin& hero() { return *Zarkin::instance; }
    DEVizedu2::TransformComponent& transform() { return *hero().getComponent<DEVizedu2::TransformComponent>(); }
    DEVizedu2::KinematicsComponent& body() { return *hero().getComponent<DEVizedu2::KinematicsComponent>(); }
    Vec2 position() { return transform().position; }
    const DEVizedu2::State* state() { return hero().stateMachine->currentState; }

    // Frames until the condition holds, at most that many; the states passed are logged.
    template <class Condition>
    bool framesUntil(int most, Condition condition)
    {
        for (int frame = 0; frame < most; ++frame) {
            if (condition()) {
                return true;
            }
            game.step(Frame);
            if (passed.empty() || passed.back() != state()) {
                passed.push_back(state());
            }
        }
        return condition();
    }
    void frames(int count)
    {
        framesUntil(count, [] { return false; });
    }
    // A key down for a few frames, then up.
    void tap(int key)
    {
        game.pressKey(key);
        frames(3);
        game.releaseKey(key);
        frames(1);
    }
    // Holds Right from the bank until the hero swims.
    void walkIn()
    {
        game.pressKey(Zarkin::controls.right);
        ASSERT_TRUE(framesUntil(120, [&] { return state() == Swim::Swimming; }));
    }

    // Floating at the surface near the left bank, facing the far one, with a new ghost of that archetype
    // in the inventory, the hero presses the use key.
    template <class Ghost>
    Ghost& useFromTheWater()
    {
        walkIn();
        game.releaseKey(Zarkin::controls.right);
        EXPECT_TRUE(framesUntil(4 * 60, [&] {
            return state() == Swim::Floating && ZarkinVask::isAtWaterSurface() && std::abs(body().velocity.y) < 1.0f;
        }));
        auto* ghost = DEVizedu2::createFromArchetype<Ghost>(Ghost::ArchetypeFile);
        frames(1);
        hero().addGhost(ghost);
        EXPECT_TRUE(body().hasGravity());
        passed.clear();
        game.pressKey(Zarkin::controls.useGhost);
        frames(2);
        game.releaseKey(Zarkin::controls.useGhost);
        return *ghost;
    }

    testsupport::LevelSession session;
    testsupport::HeadlessCore& game = session.game;
    std::vector<testsupport::HeardEvent> heard;
    testsupport::EventProbe probe{"probe", heard};
    std::vector<const DEVizedu2::State*> passed;
};

TEST_F(SwimScenarioTest, TheHeroWalksIntoThePoolAndComesToFloatAtTheSurface)
{
    walkIn();
    // Right is held from the second frame on.
    EXPECT_EQ(passed, (std::vector<const DEVizedu2::State*>{Machine::Idle, Machine::Moving, Machine::Falling,
                                                            Swim::Init, Swim::Floating, Swim::Swimming}));
    EXPECT_GT(position().x, PoolLeft);
    EXPECT_FLOAT_EQ(transform().zOrder, -1.5f);
    game.releaseKey(Zarkin::controls.right);

    // The plunge carries the hero under the surface, where a jump does nothing.
    ASSERT_TRUE(framesUntil(60, [] { return ZarkinVask::isInDeepWater(); }));
    game.pressKey(Zarkin::controls.jump1);
    frames(1);
    game.releaseKey(Zarkin::controls.jump1);
    passed.clear();
    frames(3 * 60);
    EXPECT_TRUE(std::ranges::all_of(passed, [](const DEVizedu2::State* s) { return s == Swim::Floating; }));

    // Lifted back up, the hero comes to rest in the surface row, braked there.
    EXPECT_EQ(state(), Swim::Floating);
    EXPECT_TRUE(ZarkinVask::isAtWaterSurface());
    EXPECT_LE(position().y, WaterTop);
    EXPECT_GT(position().y, WaterTop - BrakingBand);
    EXPECT_LT(std::abs(body().velocity.y), 1.0f);
    // Its bubbles still rise.
    const auto& emitters = DEVizedu2::Core::system<DEVizedu2::GraphicsSystem>()->particles.emitters;
    EXPECT_EQ(std::ranges::count_if(emitters, [&](const auto& e) { return e->ownerId == hero().id && e->emitting; }),
              2);
}

TEST_F(SwimScenarioTest, TheHeroSwimsAcrossPlaysInTheWaterAndClimbsOutOntoTheFarBank)
{
    walkIn();
    passed.clear();
    // Across to the far wall, always in the water and never down at the pool's floor.
    float lowest = position().y;
    ASSERT_TRUE(framesUntil(4 * 60, [&] {
        lowest = std::min(lowest, position().y);
        return position().x >= PoolRight - HalfWidth - 1.0f;
    }));
    EXPECT_TRUE(std::ranges::all_of(passed, [](const DEVizedu2::State* s) { return isSwimState(s); }));
    EXPECT_GT(lowest - HalfHeight, PoolFloor);
    EXPECT_LE(position().x, PoolRight - HalfWidth + 0.5f);

    // A hit while swimming; a quarter second later the hero swims on without the instrument.
    passed.clear();
    tap(Zarkin::controls.vaskBoth);
    EXPECT_EQ(passed.front(), Swim::SwimmingVaskming);
    EXPECT_TRUE(framesUntil(30, [&] { return state() == Swim::Swimming; }));
    EXPECT_EQ(heard.size(), 1u);

    // Two hits while floating.
    game.releaseKey(Zarkin::controls.right);
    frames(30);
    ASSERT_EQ(state(), Swim::Floating);
    passed.clear();
    tap(Zarkin::controls.vaskLeft);
    frames(5);
    tap(Zarkin::controls.vaskRight);
    EXPECT_EQ(passed.front(), Swim::Vaskming);
    EXPECT_TRUE(framesUntil(30, [&] { return state() == Swim::Floating; }));
    EXPECT_TRUE(std::ranges::all_of(passed, [](const DEVizedu2::State* s) {
        return s == Swim::Vaskming || s == Swim::Floating;
    }));

    EXPECT_EQ(heard.size(), 3u); // one event per hit

    // Out at the surface against the far wall: a land jump that clears the bank, and the hero walks on.
    passed.clear();
    game.pressKey(Zarkin::controls.right);
    game.pressKey(Zarkin::controls.jump1);
    frames(10);
    game.releaseKey(Zarkin::controls.jump1);
    ASSERT_TRUE(framesUntil(2 * 60, [&] { return state() == Machine::Moving; }));
    EXPECT_EQ(passed, (std::vector<const DEVizedu2::State*>{Swim::ExitWater, Machine::Jumping, Machine::Jumped,
                                                            Machine::Falling, Machine::Idle, Machine::Moving}));
    EXPECT_GT(position().x, PoolRight + HalfWidth);
    EXPECT_NEAR(position().y, WaterTop + HalfHeight, 1.0f);
    EXPECT_FLOAT_EQ(transform().zOrder, 0.5f);
    game.releaseKey(Zarkin::controls.right);
}

TEST_F(SwimScenarioTest, ARocketUsedFromTheWaterRidesStraightAhead)
{
    ZarkinVask::RocketGhost& rocket = useFromTheWater<ZarkinVask::RocketGhost>();
    ASSERT_EQ(rocket.stateMachine->currentState, ZarkinVask::GhostStateMachine::InUse);
    ASSERT_EQ(state(), Machine::RocketMovement);
    // The ride switches gravity off, so neither the water's lift nor the fall moves the hero up or down.
    EXPECT_FALSE(body().hasGravity());
    const Vec2 start = position();
    float lowest = start.y;
    float highest = start.y;
    int frames = 0;
    ASSERT_TRUE(framesUntil(2 * 60, [&] {
        if (rocket.stateMachine->currentState != ZarkinVask::GhostStateMachine::InUse) {
            return true;
        }
        lowest = std::min(lowest, position().y);
        highest = std::max(highest, position().y);
        ++frames;
        return false;
    }));
    EXPECT_NEAR(lowest, start.y, 1.0f);
    EXPECT_NEAR(highest, start.y, 1.0f);
    // Straight into the pool's far wall, where the ride ends long before its time is up.
    EXPECT_NEAR(position().x, PoolRight - HalfWidth, 1.0f);
    EXPECT_LT(frames, static_cast<int>(ZarkinVask::RocketGhost::activeTime * 60.0f) - 30);
    EXPECT_EQ(rocket.stateMachine->currentState, ZarkinVask::GhostStateMachine::FallingRocket);
}

TEST_F(SwimScenarioTest, ABalloonUsedFromTheWaterFloatsTheHeroUpAndOut)
{
    ZarkinVask::BalloonGhost& balloon = useFromTheWater<ZarkinVask::BalloonGhost>();
    ASSERT_EQ(balloon.stateMachine->currentState, ZarkinVask::GhostStateMachine::InUse);
    EXPECT_TRUE(framesUntil(30, [&] { return state() == Machine::BalloonMovement; }));
    EXPECT_TRUE(body().hasGravity());
    const float start = position().y;
    frames(60);
    EXPECT_EQ(state(), Machine::BalloonMovement);
    EXPECT_GT(position().y, start + 64.0f);
    EXPECT_GT(position().y - HalfHeight, WaterTop);
}

} // namespace
