/*
 * Checks a rocket ride from mounting to its end: entering InUse puts the player into
 * RocketMovement, updateUse holds the rocket under him and ends the ride when its time is up or a
 * solid tile is close ahead, and a finished ride leaves the rocket in FallingRocket. The fixture's
 * tests drive the ride by hand, while the last test runs the whole game instead. Some of the
 * ride's settings are static members of RocketGhost and outlive a single test, so the fixture puts
 * them back afterwards.
 */
#include "game/player/ghosts/kinds/RocketGhost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/particles/ParticleEmitter.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/KinematicsComponent.h"
#include "game/player/ghosts/GhostStateMachine.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/ZarkinResources.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "tests/support/PlayerWorld.h"
#include "tests/support/RideDismounts.h"

namespace {

using DEVizedu2::KinematicsComponent;
using ZarkinVask::GhostStateMachine;
using ZarkinVask::RocketGhost;
using ZarkinVask::Zarkin;
using ZarkinVask::ZarkinStateMachine;

constexpr float Frame = 1.0f / 60.0f;

// A hand-driven player facing +x on a floor and a rocket ghost; the test updates the ride itself.
class RocketGhostTest : public ::testing::Test {
protected:
    RocketGhostTest()
    {
        rocket = static_cast<RocketGhost*>(DEVizedu2::ObjectFactory::instance->create(RocketGhost::ArchetypeFile));
        driven.world.game().step(0.0f);
        player().getComponent<DEVizedu2::GraphicsComponent>()->flipX = true;
    }
    // Runs even when a test fails, so an activeTime of 0 set by one test cannot cut short the
    // rides of the next.
    ~RocketGhostTest() override
    {
        RocketGhost::activeTime = saved.activeTime;
        RocketGhost::dismountAllowed = saved.dismountAllowed;
        RocketGhost::jumpDismount = saved.jumpDismount;
    }

    void ride() { rocket->stateMachine->changeState(GhostStateMachine::InUse, 0.0f); }
    [[nodiscard]] Zarkin& player() { return driven.zarkin(); }
    [[nodiscard]] DEVizedu2::TransformComponent& playerPlace()
    {
        return *player().getComponent<DEVizedu2::TransformComponent>();
    }
    [[nodiscard]] int emitters(bool emitting) const
    {
        int count = 0;
        for (const auto& emitter : DEVizedu2::ParticleManager::current()->emitters) {
            count += emitter->ownerId == rocket->id && emitter->emitting == emitting ? 1 : 0;
        }
        return count;
    }
    [[nodiscard]] bool playerHasGravity()
    {
        return (driven.body().flags & KinematicsComponent::HasGravity) != 0;
    }

    testsupport::HandDrivenPlayer driven;
    RocketGhost* rocket = nullptr;
    // Filled by the member initialisers before the constructor body and the test run, so it holds
    // the values from before a test changes them.
    struct {
        float activeTime = RocketGhost::activeTime;
        bool dismountAllowed = RocketGhost::dismountAllowed;
        bool jumpDismount = RocketGhost::jumpDismount;
    } saved;
};

TEST_F(RocketGhostTest, ARideMountsThePlayerOnTheFiringRocketHeldUnderIt)
{
    const float startY = playerPlace().position.y;
    ride();
    EXPECT_EQ(driven.state(), ZarkinStateMachine::RocketMovement);
    EXPECT_FLOAT_EQ(playerPlace().position.y, startY + RocketGhost::MountLift);
    EXPECT_FLOAT_EQ(rocket->transform()->scale.x, RocketGhost::rideScale.x);
    EXPECT_FLOAT_EQ(rocket->transform()->zOrder, playerPlace().zOrder - 1.0f);
    // The rocket's flag stays false for a ride towards +x, while the player's is true for the same
    // direction.
    EXPECT_FALSE(rocket->graphics()->flipX);
    EXPECT_EQ(emitters(true), 3);

    rocket->updateUse(Frame);
    EXPECT_FLOAT_EQ(rocket->transform()->position.x, playerPlace().position.x - 30.0f);
    EXPECT_FLOAT_EQ(rocket->transform()->position.y, playerPlace().position.y - 40.0f);
    EXPECT_EQ(player().getComponent<DEVizedu2::AnimationComponent>()->getAnimation(), Zarkin::resources.mount);
}

TEST_F(RocketGhostTest, WithoutARideTimeTheRideEndsInTheFirstUpdateAndTheRocketLiesDead)
{
    // With no ride time allowed, the first update of 1/60 s is already past the limit.
    RocketGhost::activeTime = 0.0f;
    // Mounting changes the rocket's depth to follow the player's, so the old value is kept to see
    // it come back.
    const float depth = rocket->transform()->zOrder;
    ride();
    rocket->updateUse(Frame);
    EXPECT_EQ(rocket->stateMachine->currentState, GhostStateMachine::FallingRocket);
    EXPECT_EQ(driven.state(), ZarkinStateMachine::Falling);
    EXPECT_FLOAT_EQ(rocket->transform()->scale.x, 80.0f);
    EXPECT_FLOAT_EQ(rocket->transform()->zOrder, depth);
    EXPECT_NEAR(rocket->transform()->rotation, -std::numbers::pi_v<float> / 2.0f, 1e-6f);
    EXPECT_EQ(rocket->animation()->getAnimation(), rocket->deadAnimation);
    EXPECT_EQ(emitters(true), 0);
}

TEST_F(RocketGhostTest, TheJumpKeysEndTheRideOnlyWhenAllowedAndJumpOrFallOff)
{
    // The second and third rows differ only in the first flag: with it the player jumps off and
    // the rocket falls, without it the ride goes on. The first row ends the ride in a fall instead
    // of a jump.
    testsupport::checkJumpDismounts(
        driven, *rocket,
        {
            {true, false, true, ZarkinStateMachine::Falling, GhostStateMachine::FallingRocket},
            {true, true, false, ZarkinStateMachine::Jumping, GhostStateMachine::FallingRocket},
            {false, true, false, ZarkinStateMachine::RocketMovement, GhostStateMachine::InUse},
        },
        [this] {
            // The mount animation is set also in the update the player jumped off in.
            EXPECT_EQ(player().getComponent<DEVizedu2::AnimationComponent>()->getAnimation(), Zarkin::resources.mount);
        });
}

// The terrain just ahead of a player whose centre is that far from the face of column 11 (x = 704).
struct WallCase {
    const char* name;
    char tile;
    float gapToFace;
    bool rideEnds;
    // Compared only in cases where the ride goes on; for a ride that ends the value is not read.
    bool gravityOn;
};

TEST_F(RocketGhostTest, OnlyACloseSolidTileAheadEndsTheRideAndASlopeThereGivesGravityBack)
{
    const WallCase cases[] = {
        {"solid, close", '#', 14.0f, true, false},
        {"breakable solid, close", 'C', 14.0f, true, false},
        {"slope, close", 'L', 14.0f, false, true},
        {"solid, too far", '#', 40.0f, false, false},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string row(40, '.');
        // Column 11 starts at x = 11 * 64 = 704. The tile fills the five rows above the floor, so
        // it is ahead of the player at his lifted height too.
        row[11] = c.tile;
        driven.world.loadTiles({{row, row, row, row, row, std::string(40, '#')}}, {0.0f, 384.0f});
        // The same rocket and player serve all cases, so both are first brought back to a state
        // outside the ride, and the player is placed before ride() mounts him from there.
        rocket->stateMachine->changeState(GhostStateMachine::PickedUp, 0.0f);
        driven.enter(ZarkinStateMachine::Idle);
        playerPlace().position = {704.0f - c.gapToFace, testsupport::HandDrivenPlayer::StandingHeight};
        ride();
        // Gravity is taken away by hand so that a set flag after the update can only come from the
        // update.
        driven.body().flags &= ~static_cast<unsigned>(KinematicsComponent::HasGravity);
        rocket->updateUse(Frame);
        EXPECT_EQ(rocket->stateMachine->currentState == GhostStateMachine::FallingRocket, c.rideEnds);
        if (!c.rideEnds) {
            EXPECT_EQ(playerHasGravity(), c.gravityOn);
            EXPECT_EQ(driven.state(), ZarkinStateMachine::RocketMovement);
        }
    }
}

// The game's own hero and rocket on a floor that ends in a wall, with the whole game running: the physics, not
// the test, brings the hero against the wall.
TEST(RocketRideTest, ARideIntoAWallEndsWhereThePhysicsStopsTheHero)
{
    testsupport::PlayerWorld world;
    const std::string open = std::string(20, '.') + "##";
    const std::string floor(22, '#');
    world.loadTiles({{open, open, open, open, open, floor}}, {0.0f, 384.0f}); // the wall's face at x = 1280
    auto* hero = static_cast<Zarkin*>(DEVizedu2::ObjectFactory::instance->create("Resources/Zarkin/Zarkin.qfo"));
    auto& place = *hero->getComponent<DEVizedu2::TransformComponent>();
    place.position = {900.0f, testsupport::HandDrivenPlayer::StandingHeight};
    world.game().step(0.0f);
    hero->getComponent<DEVizedu2::GraphicsComponent>()->flipX = true;
    auto* rocket = static_cast<RocketGhost*>(DEVizedu2::ObjectFactory::instance->create(RocketGhost::ArchetypeFile));
    world.frames(2);
    // The ride's time must outlast the 90 frames of the loop below; otherwise running out of time
    // could end it and pass for hitting the wall.
    ASSERT_GT(RocketGhost::activeTime, 1.5f);

    rocket->stateMachine->changeState(GhostStateMachine::InUse, 0.0f);
    ASSERT_EQ(hero->stateMachine->currentState, ZarkinStateMachine::RocketMovement);
    // Well under the ride's time the hero reaches the wall, and the ride ends there instead of pressing him
    // against it to the end.
    int frames = 0;
    float reached = 0.0f;
    while (frames < 90 && rocket->stateMachine->currentState == GhostStateMachine::InUse) {
        world.frames(1);
        ++frames;
        // Keeps the farthest x, as the hero's position when the loop ends may already be back from
        // the wall.
        reached = std::max(reached, place.position.x);
    }
    EXPECT_EQ(rocket->stateMachine->currentState, GhostStateMachine::FallingRocket) << "after " << frames;
    EXPECT_NE(hero->stateMachine->currentState, ZarkinStateMachine::RocketMovement);
    // The hero's centre stops 28 short of the face, at about 1252, give or take 4.
    EXPECT_NEAR(reached, 1280.0f - 28.0f, 4.0f);
}

} // namespace
