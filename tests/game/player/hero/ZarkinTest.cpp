/*
 * Checks how the player object is set up and tied to the engine: the values it reads from the
 * settings, the limits it gives its body, its state machine, the shared pointer to the live player
 * and its reaction to the end of an animation. Each test builds its own world and spawns players
 * into it. Several of the values are static members of Zarkin, shared by all players, so a change
 * to them reaches beyond one object.
 */
#include "game/player/hero/Zarkin.h"

#include <gtest/gtest.h>

#include "engine/actions/ActionComponent.h"
#include "engine/behavior/BehaviorSystem.h"
#include "engine/core/Core.h"
#include "engine/core/EventSystem.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/physics/ColliderComponent.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/physics/Shapes.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "tests/support/PlayerWorld.h"

namespace {

using DEVizedu2::ComponentType;
using ZarkinVask::Zarkin;
using ZarkinVask::ZarkinStateMachine;

class ZarkinTest : public ::testing::Test {
protected:
    testsupport::PlayerWorld world;
};

TEST_F(ZarkinTest, ReadsItsTuningAndTheProgramWideValuesFromTheGameSettings)
{
    Zarkin& player = world.spawnPlayer({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(player.moveForce, 30000.0f);
    EXPECT_FLOAT_EQ(player.jumpForce, 850.0f);
    EXPECT_FLOAT_EQ(player.throwForce, 1400.0f);
    EXPECT_FLOAT_EQ(player.turtleSwimSpeed, 2500.0f);
    EXPECT_TRUE(player.inventoryControls);
    EXPECT_FLOAT_EQ(player.terminalVelocity.x, 420.0f);
    EXPECT_FLOAT_EQ(player.terminalVelocity.y, 1500.0f);
    EXPECT_FLOAT_EQ(player.turtleTerminalVelocity.x, 350.0f);
    EXPECT_FLOAT_EQ(Zarkin::turtleColliderPos.y, -10.0f);
    EXPECT_FLOAT_EQ(Zarkin::turtleLandColliderScale.x, 0.3f);
    EXPECT_FLOAT_EQ(Zarkin::ghostFollowOffset.x, 110.0f);
    EXPECT_FLOAT_EQ(Zarkin::collectionRadius, 64.0f);
    EXPECT_EQ(Zarkin::controls.right, 39);
    EXPECT_EQ(Zarkin::controls.useGhost, 'W');
}

TEST_F(ZarkinTest, InitializeGivesTheBodyItsSpeedLimitAndKeepsThePlayersOwnBox)
{
    Zarkin& player = world.spawnPlayer({0.0f, 0.0f});
    const auto* body = player.getComponent<DEVizedu2::KinematicsComponent>();
    // The same limits as the player's own terminalVelocity. They are copied to the body, which
    // states may then scale or cap while they run.
    EXPECT_FLOAT_EQ(body->terminalVelocity.x, 420.0f);
    EXPECT_FLOAT_EQ(body->terminalVelocity.y, 1500.0f);
    // The box is kept as a fraction of the player's scale. With a height of 200, 0.5 gives a box
    // 100 high, which puts the feet 50 below the position.
    EXPECT_FLOAT_EQ(Zarkin::ownBoxScaleOffset.x, 0.3f);
    EXPECT_FLOAT_EQ(Zarkin::ownBoxScaleOffset.y, 0.5f);
    EXPECT_TRUE(Zarkin::ownBoxPositionOffset.isZero());
    EXPECT_NE(player.getComponent<DEVizedu2::ActionComponent>(), nullptr);
}

TEST_F(ZarkinTest, ItsMachineIsItsStateComponentAndTheBehaviourSystemRunsIt)
{
    Zarkin& player = world.spawnPlayer({0.0f, 0.0f});
    ASSERT_NE(player.stateMachine, nullptr);
    // The component lookup must give the very same object as the member, not a second machine.
    EXPECT_EQ(player.getComponent(ComponentType::StateMachine), player.stateMachine);
    const auto* behavior = static_cast<DEVizedu2::BehaviorSystem*>(
        world.game().core().getSystem(DEVizedu2::SystemType::Behavior));
    // The machine has to be in this list to be run along with the others.
    EXPECT_NE(std::find(behavior->stateMachines.begin(), behavior->stateMachines.end(), player.stateMachine),
              behavior->stateMachines.end());
    // Made in Init, in Idle after the first machine update.
    EXPECT_EQ(player.stateMachine->previousState, ZarkinStateMachine::Init);
    EXPECT_EQ(player.stateMachine->currentState, ZarkinStateMachine::Idle);
}

TEST_F(ZarkinTest, TheLastPlayerMadeIsTheLiveOneAndDeletingEitherLeavesNone)
{
    // Both orders of deletion are tried, because the result does not depend on which player is the
    // live one.
    for (bool deleteTheFirst : {true, false}) {
        Zarkin& first = world.spawnPlayer({0.0f, 0.0f});
        EXPECT_EQ(Zarkin::instance, &first);
        Zarkin& second = world.spawnPlayer({100.0f, 0.0f});
        EXPECT_EQ(Zarkin::instance, &second);
        delete (deleteTheFirst ? &first : &second);
        // One player still exists here, yet the pointer is null: it does not fall back to the
        // survivor. Code that uses it must allow for null even while a player is in the world.
        EXPECT_EQ(Zarkin::instance, nullptr);
        delete (deleteTheFirst ? &second : &first);
        EXPECT_EQ(Zarkin::instance, nullptr);
    }
}

TEST_F(ZarkinTest, TheEndOfItsCuteIdleAnimationTakesItBackToIdle)
{
    Zarkin& player = world.spawnPlayer({0.0f, 0.0f});
    Zarkin& other = world.spawnPlayer({500.0f, 0.0f});
    // Both players start in the same state with a nonzero timer, so that a reaction by the wrong
    // one, or a timer left running, would show.
    for (Zarkin* zarkin : {&player, &other}) {
        zarkin->stateMachine->changeState(ZarkinStateMachine::CuteIdle, 0.0f);
        zarkin->stateTimer = 12.0f;
    }

    // The sender names the object whose animation ended. A player must compare it with itself, or
    // one player's animation would end the other's idle as well.
    DEVizedu2::Event otherEnds(DEVizedu2::EndOfAnimationEventName, static_cast<DEVizedu2::GameObject*>(&other));
    // Delivered before the call returns, so the states can be checked on the next line without an
    // update.
    DEVizedu2::EventSystem::dispatchNow(&otherEnds);
    EXPECT_EQ(player.stateMachine->currentState, ZarkinStateMachine::CuteIdle);
    EXPECT_EQ(other.stateMachine->currentState, ZarkinStateMachine::Idle);
    EXPECT_FLOAT_EQ(other.stateTimer, 0.0f);

    // Only from CuteIdle.
    player.stateMachine->changeState(ZarkinStateMachine::Falling, 0.0f);
    DEVizedu2::Event playerEnds(DEVizedu2::EndOfAnimationEventName, static_cast<DEVizedu2::GameObject*>(&player));
    DEVizedu2::EventSystem::dispatchNow(&playerEnds);
    EXPECT_EQ(player.stateMachine->currentState, ZarkinStateMachine::Falling);
}

} // namespace
