// What the player's land states do to the body, the sprite and the sounds, one machine update at a time.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/EventAggregator.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/sound/Sound.h"
#include "game/player/ghosts/kinds/BalloonGhost.h"
#include "game/player/ghosts/kinds/RocketGhost.h"
#include "game/player/hero/VaskmingEvent.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/ZarkinProbes.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "tests/support/PlayerWorld.h"

namespace {

// The balloon and rocket values the rides read, as the game's settings give them, for as long as a test needs
// them.
struct BalloonLiftSettings {
    // These values are static, so they outlive the test that sets them. Tying them to an object's
    // lifetime clears them even when an ASSERT leaves the test early.
    BalloonLiftSettings()
    {
        ZarkinVask::BalloonGhost::initialForceY = 2400.0f;
        ZarkinVask::BalloonGhost::movementScaleX = 0.6f;
        ZarkinVask::BalloonGhost::forceGrowthY = 400.0f;
        // Despite its name this ends up as the body's upward and downward speed limit, not as a
        // cap on the force: the lift of 2400 is far above it.
        ZarkinVask::BalloonGhost::maxForceY = 320.0f;
    }
    // Sets zeros instead of restoring earlier values, so two of these objects must not overlap in
    // one test.
    ~BalloonLiftSettings()
    {
        ZarkinVask::BalloonGhost::initialForceY = 0.0f;
        ZarkinVask::BalloonGhost::movementScaleX = 0.0f;
        ZarkinVask::BalloonGhost::forceGrowthY = 0.0f;
        ZarkinVask::BalloonGhost::maxForceY = 0.0f;
    }
};

struct RocketGhostSettings {
    // The scale multiplies the horizontal speed limit during the ride, 2 x 420 = 840, and not the
    // push itself.
    RocketGhostSettings()
    {
        ZarkinVask::RocketGhost::movementScaleX = 2.0f;
        ZarkinVask::RocketGhost::applyConstantForce = true;
    }
    ~RocketGhostSettings()
    {
        ZarkinVask::RocketGhost::movementScaleX = 0.0f;
        ZarkinVask::RocketGhost::applyConstantForce = false;
    }
};

using DEVizedu2::KinematicsComponent;
using Machine = ZarkinVask::ZarkinStateMachine;
using testsupport::HandDrivenPlayer;
using ZarkinVask::Zarkin;

constexpr float MoveForce = 30000.0f;
constexpr float JumpForce = 850.0f;
constexpr float Frame = testsupport::PlayerWorld::FrameTime;

const ZarkinVask::ZarkinControls& keys()
{
    return Zarkin::controls;
}

// A flipped sprite is the one that faces right.
bool facingRight(HandDrivenPlayer& bench)
{
    return bench.zarkin().getComponent<DEVizedu2::GraphicsComponent>()->flipX;
}

float rotation(HandDrivenPlayer& bench)
{
    return bench.zarkin().getComponent<DEVizedu2::TransformComponent>()->rotation;
}

// The instrument events posted and not yet dispatched.
std::vector<const ZarkinVask::VaskmingEvent*> postedHits()
{
    // Hits are read from the queue that the next dispatch will empty, so this has to be called
    // before the events are delivered. An event with the right name but another class comes back
    // as null, which callers must check before using it.
    std::vector<const ZarkinVask::VaskmingEvent*> hits;
    const DEVizedu2::EventQueue& queued = DEVizedu2::EventAggregator::instance().next;
    for (const DEVizedu2::Event* event : queued.named(ZarkinVask::VaskmingEventName)) {
        hits.push_back(dynamic_cast<const ZarkinVask::VaskmingEvent*>(event));
    }
    return hits;
}

TEST(ZarkinLandStatesTest, WalkingPushesAlongTheGroundFacingTheWayItGoes)
{
    struct Case {
        bool left;
        bool right;
        float force;
        bool facingRight;
    };
    // On open ground the two keys cancel out: no force and no turn.
    for (const Case& c : {Case{false, true, MoveForce, true}, Case{true, false, -MoveForce, false},
                          Case{true, true, 0.0f, false}}) {
        HandDrivenPlayer bench;
        bench.enter(Machine::Moving);
        bench.body().velocity = {123.0f, -45.0f};
        if (c.left) {
            bench.keys.hold(keys().left);
        }
        if (c.right) {
            bench.keys.hold(keys().right);
        }
        // Called directly, without a machine update, so the force it adds is still on the body
        // when the test reads it.
        ZarkinVask::moveUpdate(&bench.zarkin(), Frame);
        EXPECT_FLOAT_EQ(bench.body().force.x, c.force) << c.left << c.right;
        EXPECT_FLOAT_EQ(bench.body().force.y, 0.0f);
        EXPECT_EQ(facingRight(bench), c.facingRight);
        // A push starts from a standstill; no push leaves the velocity alone.
        EXPECT_FLOAT_EQ(bench.body().velocity.x, c.force == 0.0f ? 123.0f : 0.0f);
        // On flat ground the vertical speed is left as it was. On a slope the same routine clears
        // it.
        EXPECT_FLOAT_EQ(bench.body().velocity.y, -45.0f);
    }
}

TEST(ZarkinLandStatesTest, AWallWithinReachCancelsTheKeyTowardsIt)
{
    HandDrivenPlayer bench(100.0f);
    const std::string air(40, '.');
    std::string wall = air;
    wall[3] = '#'; // x from 192 to 256
    bench.world.loadTiles({{air, air, air, wall, wall, std::string(40, '#')}},
                          {0.0f, HandDrivenPlayer::FloorTop + 5 * 64.0f});
    // The position is 25 from the wall's face at 192, inside the probe's reach of 30.
    bench.zarkin().getComponent<DEVizedu2::TransformComponent>()->position.x = 192.0f - 25.0f;
    bench.enter(Machine::Moving);
    bench.keys.hold(keys().right);
    ZarkinVask::moveUpdate(&bench.zarkin(), Frame);
    EXPECT_FLOAT_EQ(bench.body().force.x, 0.0f);
    // Both keys held: the free side wins.
    bench.keys.hold(keys().left);
    ZarkinVask::moveUpdate(&bench.zarkin(), Frame);
    // On open ground both keys would give no push. Here the right one is dropped before the two
    // are weighed up, so the left one acts alone.
    EXPECT_FLOAT_EQ(bench.body().force.x, -MoveForce);
    EXPECT_FALSE(facingRight(bench));
}

TEST(ZarkinLandStatesTest, OnASlopeTheWalkLeansWithTheGroundAndPushesUpIt)
{
    // A slope rising to the right ('J': solid lower-right half) at column 10, with the player's right foot
    // over it and the left foot over the flat floor before it.
    HandDrivenPlayer bench(100.0f);
    const std::string air(40, '.');
    std::string slope = air;
    slope[10] = 'J';
    slope[11] = '#';
    bench.world.loadTiles({{air, air, air, air, slope, std::string(40, '#')}},
                          {0.0f, HandDrivenPlayer::FloorTop + 5 * 64.0f});
    // The slope's face runs from (640, 64) to (704, 128). Standing on it with the box's lower-right corner
    // 2 units into the face (as the contacts leave a walker), the position is at (640, 142): the left foot
    // is over the floor 28 units down, the right one 6 units over the face.
    Zarkin& player = bench.zarkin();
    // With the feet at y = 92, the right one at x = 662 is over a face that is 64 + 22 = 86 high,
    // hence the 6; the floor at 64 gives the left one its 28.
    player.getComponent<DEVizedu2::TransformComponent>()->position = {640.0f, 142.0f};
    float left = 0.0f;
    float right = 0.0f;
    ZarkinVask::probeGround(&player, left, right);
    // Positive when the ground is nearer to the right foot, that is, when it rises to the right.
    const float difference = left - right;
    ASSERT_NEAR(difference, 22.0f, 1e-3f);

    bench.enter(Machine::Moving);
    bench.body().velocity.y = -80.0f;
    bench.keys.hold(keys().right);
    ZarkinVask::moveUpdate(&player, Frame);
    // atan(22 / 45) is about 0.455 radians, or 26 degrees. The sprite leans by what the two feet
    // measure, which is less than the true 45 degrees of the face while one foot is still on the
    // flat.
    EXPECT_NEAR(rotation(bench), std::atan(difference / 45.0f), 1e-5f);
    // The fall speed of 80 is cleared, so it does not work against the push up the slope.
    EXPECT_FLOAT_EQ(bench.body().velocity.y, 0.0f);
    // The push follows the tile's 45 degrees, not the lean of the sprite: 30000 / sqrt(2) is about
    // 21213 on each axis, so its total strength stays 30000.
    EXPECT_NEAR(bench.body().force.x, MoveForce / std::sqrt(2.0f), 1.0f);
    EXPECT_NEAR(bench.body().force.y, MoveForce / std::sqrt(2.0f), 1.0f);

    // In the air the same routine steers without leaning.
    bench.enter(Machine::Falling);
    // Forces add up on the body, so the slope's push has to be cleared before the next one can be
    // read. The player has not moved: it is the Falling state, not the ground below, that removes
    // the lean.
    bench.body().force = {};
    ZarkinVask::moveUpdate(&player, Frame);
    EXPECT_FLOAT_EQ(rotation(bench), 0.0f);
    EXPECT_FLOAT_EQ(bench.body().force.x, MoveForce);
    EXPECT_FLOAT_EQ(bench.body().force.y, 0.0f);
}

TEST(ZarkinLandStatesTest, RestingHoldsThePlayerStillWithoutGravity)
{
    HandDrivenPlayer bench;
    // Going through Moving first makes sure that Idle is really entered and that its enter step is
    // what switches gravity off.
    bench.enter(Machine::Moving);
    bench.enter(Machine::Idle);
    EXPECT_FALSE(bench.body().hasGravity());
    EXPECT_FLOAT_EQ(bench.zarkin().stateTimer, 0.0f);
    bench.body().velocity = {50.0f, -20.0f};
    bench.update(0.5f);
    // Idle clears the velocity in its update too, not just on entering, so a speed picked up while
    // resting does not last.
    EXPECT_TRUE(bench.body().velocity.isZero());
    EXPECT_FLOAT_EQ(bench.zarkin().stateTimer, 0.5f);
    bench.keys.hold(keys().right);
    bench.update();
    EXPECT_EQ(bench.state(), Machine::Moving);
    // Gravity must come back on leaving Idle, or the player would walk off an edge and float.
    EXPECT_TRUE(bench.body().hasGravity());
}

TEST(ZarkinLandStatesTest, WalkingCapsTheFallAtTheWalkingSpeedUntilTheWalkEnds)
{
    HandDrivenPlayer bench;
    bench.body().terminalVelocity = {420.0f, 1500.0f};
    bench.keys.hold(keys().right);
    bench.update();
    ASSERT_EQ(bench.state(), Machine::Moving);
    EXPECT_FLOAT_EQ(bench.body().terminalVelocity.x, 420.0f);
    // The vertical limit takes the horizontal one's value, so walking downhill is no faster than
    // walking on the flat.
    EXPECT_FLOAT_EQ(bench.body().terminalVelocity.y, 420.0f);
    bench.body().velocity.y = -300.0f;
    bench.keys.release(keys().right);
    bench.update();
    ASSERT_EQ(bench.state(), Machine::Idle);
    // The limit has to be put back when the walk ends. If it stayed at 420, later falls would be
    // slowed as well.
    EXPECT_FLOAT_EQ(bench.body().terminalVelocity.y, 1500.0f);
}

TEST(ZarkinLandStatesTest, AJumpRisesWithoutGravityAndAnEarlyReleaseEndsItWithAKick)
{
    struct Case {
        bool held;
        float kick;     // velocity change when the rise ends
        int riseUpdates; // Jumped updates until gravity comes back
    };
    // Updates of 0.02 s: a tap ends the rise at 0.08 s (0.07 s not taken: 0.07 x -1500 / 0.15 = -700), a held
    // key at 0.16 s, clamped to the longest rise (no kick).
    for (const Case& c : {Case{false, -700.0f, 4}, Case{true, 0.0f, 8}}) {
        HandDrivenPlayer bench;
        // A fresh press starts the jump. Afterwards the key is either held or released, and that
        // choice decides how the rise ends.
        bench.keys.press(keys().jump1);
        bench.update(0.02f);
        ASSERT_EQ(bench.state(), Machine::Jumping);
        EXPECT_FLOAT_EQ(bench.body().velocity.y, JumpForce * bench.body().inverseMass);
        EXPECT_FALSE(bench.body().hasGravity());
        if (c.held) {
            bench.keys.hold(keys().jump1);
        } else {
            bench.keys.release(keys().jump1);
        }
        // Lifted clear of the floor, so that the ground probe cannot end the jump while the rise
        // is being counted.
        bench.raise(200.0f);
        int updates = 0;
        // The return of gravity marks the end of the rise. The limit of 20 keeps the loop from
        // running forever if that never happens.
        while (!bench.body().hasGravity() && updates < 20) {
            bench.update(0.02f);
            ++updates;
        }
        EXPECT_EQ(bench.state(), Machine::Jumped);
        EXPECT_EQ(updates, c.riseUpdates) << c.held;
        // Without gravity the speed stays at 850 during the rise, so whatever has changed is the
        // kick: a tap leaves 850 - 700 = 150, a held key the full 850.
        EXPECT_NEAR(bench.body().velocity.y, JumpForce + c.kick, 1e-2f) << c.held;
        // Both ways of ending leave the timer at the longest rise, so the rest of the airtime
        // cannot be taken for a rise.
        EXPECT_FLOAT_EQ(Machine::Jumped->jumpTimer, 0.15f);
    }
}

TEST(ZarkinLandStatesTest, LandingLeansTheSpriteToTheGround)
{
    HandDrivenPlayer bench;
    bench.raise(100.0f);
    bench.update();
    ASSERT_EQ(bench.state(), Machine::Falling);
    EXPECT_TRUE(bench.body().hasGravity());
    bench.raise(0.0f);
    bench.update();
    EXPECT_EQ(bench.state(), Machine::Idle);
    // The floor is flat, both feet measure the same distance, and the lean comes out as zero.
    EXPECT_FLOAT_EQ(rotation(bench), 0.0f);
}

TEST(ZarkinLandStatesTest, AThrowWhileWalkingKeepsWalkingAndCountsTowardsTheJump)
{
    HandDrivenPlayer bench;
    bench.keys.hold(keys().right);
    bench.update();
    ASSERT_EQ(bench.state(), Machine::Moving);
    bench.keys.press(keys().useGhost);
    const auto refused = bench.world.testSound("refused");
    // A test sound takes the place of the shared one, so that the refusal can be observed.
    Zarkin::resources.cantChangeGhostSound = refused;
    // The walking update before has already left a push on the body; without this the check below
    // would not measure the throw's own push.
    bench.body().force = {};
    // The timer belongs to the Jumped state object and not to the player, so an earlier jump can
    // leave it at 0.15.
    Machine::Jumped->jumpTimer = 0.0f;
    bench.update(0.05f);
    ASSERT_EQ(bench.state(), Machine::UseGhost);
    EXPECT_TRUE(refused->isPlaying()); // nothing to throw
    EXPECT_FLOAT_EQ(bench.body().force.x, MoveForce);
    // The update that starts the throw already counts its own time, on the throw's timer and on
    // the jump's.
    EXPECT_FLOAT_EQ(Machine::UseGhost->useTimer, 0.05f);
    EXPECT_FLOAT_EQ(Machine::Jumped->jumpTimer, 0.05f);
    bench.keys.hold(keys().useGhost);
    bench.update(0.05f);
    // The throw has now lasted 0.15 s and still goes on; the update that reaches 0.2 s returns to
    // the walk.
    bench.update(0.05f);
    EXPECT_EQ(bench.state(), Machine::UseGhost);
    bench.update(0.05f);
    EXPECT_EQ(bench.state(), Machine::Moving);
}

TEST(ZarkinLandStatesTest, HangingStopsThePlayerAndAThrowComesBackToItWithTheStickSoundAgain)
{
    HandDrivenPlayer bench;
    const auto stick = bench.world.testSound("stick");
    const auto unstick = bench.world.testSound("unstick");
    Zarkin::resources.stickSound = stick;
    Zarkin::resources.unstickSound = unstick;
    bench.raise(150.0f);
    // Given speed on both axes, so that entering Stuck has something to stop.
    bench.body().velocity = {100.0f, -300.0f};
    bench.enter(Machine::Stuck);
    EXPECT_TRUE(bench.body().velocity.isZero());
    EXPECT_FALSE(bench.body().hasGravity());
    EXPECT_TRUE(stick->isPlaying());
    // The pitch may vary from one play to the next, so a range is checked and not a single value.
    EXPECT_GE(stick->frequency, 0.8f);
    EXPECT_LE(stick->frequency, 1.1f);
    // Stopped by hand, so that the sound playing at the end proves a second start and not the
    // first one still running.
    stick->stop();

    bench.keys.press(keys().useGhost);
    bench.update();
    ASSERT_EQ(bench.state(), Machine::UseGhost);
    EXPECT_TRUE(unstick->isPlaying());
    bench.keys.hold(keys().useGhost);
    bench.update();
    // The throw remembers where it began: from here it leads back to Stuck, not to Falling,
    // although the player is in the air.
    EXPECT_EQ(bench.state(), Machine::Stuck);
    EXPECT_TRUE(stick->isPlaying());
}

TEST(ZarkinLandStatesTest, EveryInstrumentHitPostsAnEventAndTheStateEndsThreeTenthsOfASecondAfterTheLast)
{
    HandDrivenPlayer bench;
    // The event queue is shared by the whole program, so hits left over from another test would
    // upset the count.
    testsupport::dropQueuedEvents();
    Zarkin& player = bench.zarkin();
    // Three hits 0.2 s apart: each restarts the 0.3 s hold.
    for (int hit = 0; hit < 3; ++hit) {
        bench.keys.press(keys().vaskLeft);
        bench.update(0.1f);
        EXPECT_EQ(bench.state(), Machine::Vaskming);
        EXPECT_FLOAT_EQ(player.stateTimer, 0.3f);
        // Changing from pressed to held keeps the next update from seeing a new hit, and lets the
        // press in the next round count as one.
        bench.keys.hold(keys().vaskLeft);
        bench.update(0.1f);
    }
    const auto hits = postedHits();
    ASSERT_EQ(hits.size(), 3u);
    for (const auto* hit : hits) {
        ASSERT_NE(hit, nullptr);
        // The player is cast to GameObject before void because a base class pointer can hold a
        // different address from the derived one, and the untyped sender is compared by address.
        EXPECT_EQ(hit->sender, static_cast<void*>(static_cast<DEVizedu2::GameObject*>(&player)));
        EXPECT_FLOAT_EQ(hit->x, 640.0f);
        EXPECT_FLOAT_EQ(hit->y, HandDrivenPlayer::StandingHeight);
    }
    // 0.1 s after the last hit; at 0.25 s it still plays, and the first update after 0.3 s ends it.
    bench.update(0.15f);
    EXPECT_EQ(bench.state(), Machine::Vaskming);
    // The hold runs out within this update, 0.35 s after the last hit, but the state is left on
    // the following one. That is why 0.01 s is enough there.
    bench.update(0.1f);
    EXPECT_EQ(bench.state(), Machine::Vaskming);
    bench.update(0.01f);
    EXPECT_EQ(bench.state(), Machine::Idle);
    // Leaving the state posts no event of its own.
    EXPECT_EQ(postedHits().size(), 3u);
}

TEST(ZarkinLandStatesTest, PlayingWhileWalkingGoesBackToTheWalkAQuarterSecondAfterTheLastHit)
{
    HandDrivenPlayer bench;
    testsupport::dropQueuedEvents();
    bench.keys.hold(keys().right);
    bench.update();
    bench.keys.press(keys().vaskRight);
    bench.update(0.1f);
    ASSERT_EQ(bench.state(), Machine::MovingVaskming);
    EXPECT_EQ(postedHits().size(), 1u);
    bench.keys.release(keys().vaskRight);
    bench.update(0.1f);
    bench.keys.press(keys().vaskRight);
    bench.update(0.1f); // a second hit restarts the quarter second
    bench.keys.release(keys().vaskRight);
    bench.update(0.1f);
    // It is now 0.4 s since the first hit but 0.2 s since the second. Without the restart the
    // state would have ended already.
    bench.update(0.1f);
    EXPECT_EQ(bench.state(), Machine::MovingVaskming);
    bench.update(0.1f);
    EXPECT_EQ(bench.state(), Machine::Moving);
    EXPECT_EQ(postedHits().size(), 2u);
}

TEST(ZarkinLandStatesTest, PlayingWhileWalkingKeepsTheRunCyclesPhase)
{
    HandDrivenPlayer bench;
    bench.keys.hold(keys().right);
    bench.update();
    ASSERT_EQ(bench.state(), Machine::Moving);
    auto* animation = bench.zarkin().getComponent<DEVizedu2::AnimationComponent>();
    ASSERT_EQ(animation->animation, Zarkin::resources.run);
    // Frame 3 must exist in the run animation for the phase to mean anything.
    ASSERT_GT(animation->frameCount, 3);
    animation->currentFrame = 3;
    bench.keys.press(keys().vaskLeft);
    // An update of zero length switches the state without advancing the animation, so the frame
    // can be compared exactly.
    bench.update(0.0f);
    ASSERT_EQ(bench.state(), Machine::MovingVaskming);
    EXPECT_EQ(animation->animation, Zarkin::resources.runVask);
    EXPECT_EQ(animation->currentFrame, 3);
    float before = 0.0f;
    for (int frame = 0; frame < 3; ++frame) {
        before += Zarkin::resources.runVask->frames[frame].delay;
    }
    // The elapsed time has to match the frame: it is the sum of the delays of frames 0 to 2, the
    // moment at which frame 3 begins. With the frame alone carried over, the two would disagree.
    EXPECT_FLOAT_EQ(animation->elapsed, before);
    EXPECT_TRUE(animation->frameChanged);
    EXPECT_TRUE(animation->looping);
}

TEST(ZarkinLandStatesTest, TheBalloonLiftsHarderTheLongerItFloats)
{
    HandDrivenPlayer bench;
    BalloonLiftSettings settings;
    // Set before entering, because the ride scales the limit it finds: 0.6 x 420 = 252.
    bench.body().terminalVelocity = {420.0f, 1500.0f};
    bench.raise(200.0f);
    bench.enter(Machine::BalloonMovement);
    EXPECT_FLOAT_EQ(bench.body().terminalVelocity.x, 0.6f * 420.0f);
    EXPECT_FLOAT_EQ(bench.body().terminalVelocity.y, 320.0f);
    EXPECT_FLOAT_EQ(bench.body().force.y, 2400.0f);
    EXPECT_TRUE(bench.body().hasGravity());
    // Entering has already added 2400; cleared so that the next check sees one update's lift
    // alone.
    bench.body().force = {};
    bench.update(0.5f);
    // The lift grows by 400 for each second afloat, so after 0.5 s it is 2600.
    EXPECT_FLOAT_EQ(bench.body().force.y, 2400.0f + 400.0f * 0.5f);
    // A throw under the balloon keeps the lift it has.
    bench.keys.press(keys().useGhost);
    bench.update(0.5f);
    ASSERT_EQ(bench.state(), Machine::BalloonUseGhost);
    bench.keys.hold(keys().useGhost);
    bench.body().force = {};
    bench.update(0.5f);
    EXPECT_EQ(bench.state(), Machine::BalloonMovement);
    // Three updates of 0.5 s have passed, but the lift has grown in two of them: 2800, not 3000.
    // It also has not started again from 2400, as a fresh ride would.
    EXPECT_FLOAT_EQ(Machine::BalloonMovement->lift, 2400.0f + 400.0f * 0.5f + 400.0f * 0.5f);
    bench.enter(Machine::Falling);
    // Leaving the balloon by falling gives back the full fall speed, which the ride had cut to
    // 320.
    EXPECT_FLOAT_EQ(bench.body().terminalVelocity.y, 1500.0f);
}

TEST(ZarkinLandStatesTest, TheRocketPushesTheWayThePlayerFaces)
{
    for (bool right : {true, false}) {
        HandDrivenPlayer bench;
        RocketGhostSettings settings;
        // The direction comes from the sprite, with no key held, so it has to be set before the
        // state is entered.
        bench.zarkin().getComponent<DEVizedu2::GraphicsComponent>()->flipX = right;
        bench.body().terminalVelocity = {420.0f, 1500.0f};
        bench.body().velocity = {0.0f, 200.0f};
        bench.enter(Machine::RocketMovement);
        const float push = right ? 50000000.0f : -50000000.0f;
        EXPECT_FLOAT_EQ(bench.body().force.x, push);
        // The upward speed of 200 is cleared and gravity is off, so the ride starts out level.
        EXPECT_FLOAT_EQ(bench.body().velocity.y, 0.0f);
        EXPECT_FLOAT_EQ(bench.body().terminalVelocity.x, 840.0f);
        EXPECT_FALSE(bench.body().hasGravity());
        bench.update();
        // Entering pushed once and the update pushed again. Nothing cleared the force in between,
        // so the two add up.
        EXPECT_FLOAT_EQ(bench.body().force.x, 2.0f * push);
        bench.enter(Machine::Falling);
        // The doubled limit ends with the ride; otherwise the player would keep up to 840 in the
        // air.
        EXPECT_FLOAT_EQ(bench.body().terminalVelocity.x, 420.0f);
    }
}

} // namespace
