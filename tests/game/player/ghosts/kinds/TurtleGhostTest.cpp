/*
 * Steps a turtle ride by hand and checks where the ghost follows the rider, when its speech bubble
 * appears, and what a dismount puts back. The rider's state is forced before each update in
 * rideFor, and the turtle's use depends on it: a rider kept in Falling counts as stranded and runs
 * the bubble's timer, Idle resets it, and Dismount ends the ride. Facing matters too, since both
 * the turtle and its bubble change sides with flipX.
 */
#include "game/player/ghosts/kinds/TurtleGhost.h"

#include <gtest/gtest.h>

#include "engine/actions/ActionComponent.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/TransformComponent.h"
#include "game/player/ghosts/GhostStateMachine.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/states/ZarkinTurtleState.h"
#include "tests/support/GhostFixtures.h"
#include "tests/support/Vec2Check.h"

namespace {

using DEVizedu2::Vec2;
using Turtle = ZarkinVask::ZarkinTurtleState;
using ZarkinVask::GhostStateMachine;
using ZarkinVask::TurtleGhost;

constexpr float Frame = 1.0f / 60.0f;

// A hand-driven player and a turtle ghost whose use the test updates itself.
class TurtleGhostTest : public ::testing::Test {
protected:
    TurtleGhostTest() : turtle(testsupport::spawnGhost<TurtleGhost>(driven.world, {})) {}

    void use() { turtle.stateMachine->changeState(GhostStateMachine::InUse, 0.0f); }
    Vec2 riderAt() { return driven.zarkin().getComponent<DEVizedu2::TransformComponent>()->position; }
    DEVizedu2::GraphicsComponent& bubble()
    {
        return *turtle.speechBubble->getComponent<DEVizedu2::GraphicsComponent>();
    }
    Vec2 bubbleAt() { return turtle.speechBubble->getComponent<DEVizedu2::TransformComponent>()->position; }
    // Updates of the use, a frame each, while the rider stays in that state.
    void rideFor(const DEVizedu2::State* riderState, int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            // Written straight into currentState rather than through changeState, so no state
            // change is run, and repeated each frame so that an update cannot leave the rider in
            // another state.
            driven.zarkin().stateMachine->currentState = const_cast<DEVizedu2::State*>(riderState);
            turtle.updateUse(Frame);
            // The world runs no frames here, so the turtle's own actions have to be advanced as
            // well.
            turtle.actions()->actions->update(Frame);
        }
    }

    // Declared before turtle, whose initialiser spawns into driven.world.
    testsupport::HandDrivenPlayer driven;
    TurtleGhost& turtle;
};

TEST_F(TurtleGhostTest, ReadsItsSettingsAndKeepsItsBubbleHidden)
{
    EXPECT_EQ(turtle.kind, ZarkinVask::GhostKind::Turtle);
    EXPECT_TRUE(testsupport::sameVec2(turtle.speechBubbleOffset, Vec2{70.0f, 60.0f}));
    EXPECT_TRUE(testsupport::sameVec2(turtle.ridePosOffset, Vec2{10.0f, -60.0f}));
    EXPECT_FLOAT_EQ(turtle.speechBubbleTimer, 1.5f);
    ASSERT_NE(turtle.speechBubble, nullptr);
    EXPECT_FALSE(bubble().visible);
}

TEST_F(TurtleGhostTest, AUseMountsThePlayerAndTheGhostFollowsBehindItOnTheSideItFaces)
{
    // A value unlike the ridden depth, so the saved depth can be told from the current one.
    turtle.transform()->zOrder = 0.6f;
    use();
    EXPECT_EQ(driven.state(), Turtle::Init);
    EXPECT_TRUE(driven.zarkin().ridingTurtle);
    EXPECT_EQ(turtle.animation()->animation->path, TurtleGhost::RiddenAnimationFile);
    EXPECT_FLOAT_EQ(turtle.transform()->zOrder, -2.5f); // behind the rider at -1.5
    EXPECT_FLOAT_EQ(turtle.savedZOrder, 0.6f);

    driven.zarkin().getComponent<DEVizedu2::GraphicsComponent>()->flipX = true;
    turtle.updateUse(Frame);
    // Not mirrored yet at this update's start, so on the -x side; mirrored after it.
    EXPECT_TRUE(testsupport::sameVec2(turtle.transform()->position, riderAt() + Vec2(-10.0f, -60.0f)));
    EXPECT_TRUE(turtle.graphics()->flipX);
    turtle.updateUse(Frame);
    EXPECT_TRUE(testsupport::sameVec2(turtle.transform()->position, riderAt() + Vec2(10.0f, -60.0f)));
}

TEST_F(TurtleGhostTest, AStrandedRiderSeesTheBubbleAfterItsTimeRepeatingUntilBackInTheWater)
{
    use();
    turtle.graphics()->flipX = true;
    driven.zarkin().getComponent<DEVizedu2::GraphicsComponent>()->flipX = true;
    // 1.5 s is 90 frames; the sum of the frames lands on either side of it.
    rideFor(Turtle::Falling, 89);
    EXPECT_FALSE(bubble().visible);
    rideFor(Turtle::Falling, 3);
    ASSERT_TRUE(bubble().visible);
    EXPECT_TRUE(testsupport::sameVec2(bubbleAt(), turtle.transform()->position + Vec2(70.0f, 60.0f)));
    EXPECT_FALSE(bubble().flipX);
    // At 116 frames the bubble has been up for about 0.43 s and is fully faded in.
    rideFor(Turtle::Falling, 24);
    EXPECT_NEAR(bubble().color.a, 1.0f, 0.1f);
    // At 230 frames, about 3.83 s, one showing of 2.3 s has run since the 1.5 s mark.
    rideFor(Turtle::Falling, 114);
    EXPECT_LT(bubble().color.a, 0.15f); // faded out after its 2.3 s, starting again
    // At 248 frames the second showing is about 0.33 s old and already more than half opaque.
    rideFor(Turtle::Falling, 18);
    EXPECT_GT(bubble().color.a, 0.5f);

    rideFor(Turtle::Idle, 1);
    EXPECT_FALSE(bubble().visible);
    EXPECT_FLOAT_EQ(turtle.strandedTime, 0.0f);
}

TEST_F(TurtleGhostTest, WithoutATimerTheBubbleShowsAtOnceOnTheOtherSideWhenUnmirrored)
{
    turtle.speechBubbleTimer = 0.0f;
    use();
    rideFor(Turtle::Falling, 1);
    ASSERT_TRUE(bubble().visible);
    EXPECT_TRUE(testsupport::sameVec2(bubbleAt(), turtle.transform()->position + Vec2(-70.0f, 60.0f)));
    // The bubble's flag is the opposite of the turtle's: true here, false in the test above where
    // the turtle is mirrored.
    EXPECT_TRUE(bubble().flipX);
}

TEST_F(TurtleGhostTest, JumpingOffDropsTheGhostWithItsDepthAndLoopingBackAndTheBubbleHidden)
{
    turtle.transform()->zOrder = 0.6f;
    turtle.speechBubbleTimer = 0.0f;
    use();
    rideFor(Turtle::Falling, 1);
    // Switched off by hand, so that true after the dismount shows the drop turned it on again.
    turtle.animation()->looping = false;
    rideFor(Turtle::Dismount, 1);
    EXPECT_EQ(turtle.stateMachine->currentState, GhostStateMachine::Falling);
    EXPECT_FLOAT_EQ(turtle.transform()->zOrder, 0.6f);
    EXPECT_TRUE(turtle.animation()->looping);
    EXPECT_FALSE(bubble().visible);
}

} // namespace
