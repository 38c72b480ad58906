/*
 * Puts a balloon ghost to use and checks that it carries the player up, hangs beside it and lets
 * go when its time is over or a jump key ends the float. The fixture makes a player and a balloon,
 * use() enters InUse, and the tests call updateUse themselves, so the float advances by exactly
 * the times they pass. The balloon's settings are static and shared by all balloons; the fixture
 * puts three of them back after each test.
 */
#include "game/player/ghosts/kinds/BalloonGhost.h"

#include <gtest/gtest.h>

#include "engine/graphics/GraphicsComponent.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "game/player/ghosts/GhostStateMachine.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "tests/support/PlayerWorld.h"
#include "tests/support/RideDismounts.h"

namespace {

using ZarkinVask::BalloonGhost;
using ZarkinVask::GhostStateMachine;
using ZarkinVask::Zarkin;
using ZarkinVask::ZarkinStateMachine;

// A hand-driven player on a floor and a balloon ghost; the test updates the balloon's use itself.
class BalloonGhostTest : public ::testing::Test {
protected:
    BalloonGhostTest()
    {
        balloon = static_cast<BalloonGhost*>(DEVizedu2::ObjectFactory::instance->create(BalloonGhost::ArchetypeFile));
        // A step of no length lets the new balloon initialise without any time passing.
        driven.world.game().step(0.0f);
    }
    ~BalloonGhostTest() override
    {
        // Static values outlive the fixture, so a test that changes them would otherwise affect
        // the ones after it.
        BalloonGhost::floatTime = savedFloatTime;
        BalloonGhost::dismountAllowed = savedDismount;
        BalloonGhost::jumpDismount = savedJumpDismount;
    }

    void use() { balloon->stateMachine->changeState(GhostStateMachine::InUse, 0.0f); }
    [[nodiscard]] Zarkin& player() { return driven.zarkin(); }

    // Declared before the balloon, so the world already exists when the constructor's body asks
    // the factory for one.
    testsupport::HandDrivenPlayer driven;
    BalloonGhost* balloon = nullptr;
    // Initialised before the constructor's body runs, so these are the values from before this
    // fixture's balloon was made.
    float savedFloatTime = BalloonGhost::floatTime;
    bool savedDismount = BalloonGhost::dismountAllowed;
    bool savedJumpDismount = BalloonGhost::jumpDismount;
};

TEST_F(BalloonGhostTest, TheSettingsAreReadWhenABalloonIsMade)
{
    EXPECT_FLOAT_EQ(BalloonGhost::floatTime, 3.0f);
    EXPECT_FLOAT_EQ(BalloonGhost::initialForceY, 2400.0f);
    EXPECT_TRUE(BalloonGhost::dismountAllowed);
    EXPECT_FALSE(BalloonGhost::jumpDismount);
}

TEST_F(BalloonGhostTest, AUseLiftsThePlayerWithTheBalloonHeldAboveUntilTheTimeRunsOut)
{
    player().getComponent<DEVizedu2::GraphicsComponent>()->flipX = true;
    use();
    EXPECT_TRUE(player().holdingBalloon);
    EXPECT_EQ(driven.state(), ZarkinStateMachine::BalloonMovement);
    // Two updates, because the first places the balloon by the direction it had before and then
    // mirrors it. The second is the first to use the new side.
    balloon->updateUse(0.1f);
    balloon->updateUse(0.1f);
    const DEVizedu2::Vec2 at = player().getComponent<DEVizedu2::TransformComponent>()->position;
    // Mirrored with the player since the first update, so to the +x side from the second.
    EXPECT_FLOAT_EQ(balloon->transform()->position.x, at.x + 35.0f);
    EXPECT_FLOAT_EQ(balloon->transform()->position.y, at.y + 35.0f);
    EXPECT_TRUE(balloon->graphics()->flipX);
    EXPECT_EQ(balloon->stateMachine->currentState, GhostStateMachine::InUse);

    // 0.2 has passed already, so a whole floatTime more is sure to go beyond the end. Letting go
    // changes three things together: the balloon's state, the player's flag and the player's
    // state.
    balloon->updateUse(BalloonGhost::floatTime);
    EXPECT_EQ(balloon->stateMachine->currentState, GhostStateMachine::FallingBalloon);
    EXPECT_FALSE(player().holdingBalloon);
    EXPECT_EQ(driven.state(), ZarkinStateMachine::Falling);
}

TEST_F(BalloonGhostTest, WithoutAFloatTimeTheFloatEndsInTheFirstUpdate)
{
    // Set after the fixture has made the balloon, because making one reads the settings and would
    // replace the 0. A limit of 0 must end the float, not make it endless.
    BalloonGhost::floatTime = 0.0f;
    use();
    balloon->updateUse(1.0f / 60.0f);
    EXPECT_EQ(balloon->stateMachine->currentState, GhostStateMachine::FallingBalloon);
    EXPECT_EQ(driven.state(), ZarkinStateMachine::Falling);
}

TEST_F(BalloonGhostTest, TheJumpKeysEndTheFloatOnlyWhenAllowedAndJumpOrFallOff)
{
    // In the first two rows the first flag is true and the second decides whether the player falls
    // or jumps off. In the third the first flag is false, so the float goes on although the second
    // is true.
    testsupport::checkJumpDismounts(driven, *balloon, {
        {true, false, false, ZarkinStateMachine::Falling, GhostStateMachine::FallingBalloon},
        {true, true, true, ZarkinStateMachine::Jumping, GhostStateMachine::FallingBalloon},
        {false, true, false, ZarkinStateMachine::BalloonMovement, GhostStateMachine::InUse},
    });
}

} // namespace
