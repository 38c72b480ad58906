// The player riding the turtle ghost, one machine update at a time, in a pool over the bench's floor: the
// mount from the water, steering, being stranded out of the water and back, the instrument and jumping off.

#include "game/player/hero/states/ZarkinTurtleState.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/EventAggregator.h"
#include "engine/physics/Shapes.h"
#include "engine/sound/Sound.h"
#include "game/player/ghosts/GhostStateMachine.h"
#include "game/player/ghosts/kinds/TurtleGhost.h"
#include "game/player/hero/PlayerParts.h"
#include "game/player/hero/VaskmingEvent.h"
#include "game/player/hero/states/ZarkinSwimState.h"
#include "tests/support/GhostFixtures.h"
#include "tests/support/Vec2Check.h"
#include "tests/support/PoolBench.h"

namespace {

using DEVizedu2::Vec2;
using Machine = ZarkinVask::ZarkinStateMachine;
using Swim = ZarkinVask::ZarkinSwimState;
using Turtle = ZarkinVask::ZarkinTurtleState;
using testsupport::PoolBench;
using ZarkinVask::Zarkin;

constexpr float SwimSpeed = 2500.0f;             // "Turtle_SwimSpeed"
// The tests compare with this to tell a rider's body from the player's own: it is expected from
// the mount on and is gone once the rider is out of the water or has jumped off.
const Vec2 RiderLimit{350.0f, 350.0f};           // "Turtle_TerminalVelocity"
// Differs from RiderLimit on both axes, so a limit left over from riding cannot pass for the
// restored one.
const Vec2 LandLimit{420.0f, 1500.0f};           // the bench's own
const Vec2 RiderBox{0.45f, 0.45f};               // "Turtle_ColliderScale"
// Expected right after the mount as well as out of the water; RiderBox is expected once the rider
// has been steered.
const Vec2 StrandedBox{0.3f, 0.5f};              // "Turtle_LandColliderScale"

// For the test bodies only. Inside RiderBench the name keys means the bench's own key driver, so
// the constructor spells out Zarkin::controls.
const ZarkinVask::ZarkinControls& keys()
{
    return Zarkin::controls;
}

// A bench whose player holds a turtle ghost and is on its back, from the water, in Idle.
struct RiderBench : PoolBench {
    // Mounts through the real path: a held turtle ghost, the Floating state and one press of the
    // use key. That single update ends in Turtle::Init, so a test that needs Idle runs one more
    // update first.
    explicit RiderBench(float height = UnderTheSurface) : PoolBench(height)
    {
        // Set before the mount, so that the tests can recognise this value when the player gets
        // its land limit back.
        zarkin().terminalVelocity = LandLimit;
        // Read before the mount, which puts another scale in the collider; the dismount test
        // compares with this copy.
        ownBox = box().scaleOffset;
        turtle = &testsupport::spawnGhost<ZarkinVask::TurtleGhost>(world, transform().position);
        zarkin().addGhost(turtle);
        enter(Swim::Floating);
        keys.press(Zarkin::controls.useGhost);
        update();
        keys.release(Zarkin::controls.useGhost);
    }

    DEVizedu2::Physics::Box& box() { return *ZarkinVask::boxOf(&zarkin()); }
    // Runs one update with the given keys held. They are let go only afterwards, so the force read
    // by the caller comes from held keys, while the next plain update sees none of them.
    void pushOnce(std::initializer_list<int> held)
    {
        for (const int code : held) {
            keys.hold(code);
        }
        // Cleared so that the force read afterwards is the push of this one update and not a sum
        // with an earlier one.
        body().force = {};
        update();
        for (const int code : held) {
            keys.release(code);
        }
    }

    // Points at the ghost spawned into the world; the bench does not delete it.
    ZarkinVask::TurtleGhost* turtle = nullptr;
    Vec2 ownBox;
};

TEST(TurtleStatesTest, MountingFromTheWaterLeavesGravityOffAndGivesTheRiderItsLimitDepthAndBox)
{
    RiderBench bench;
    ASSERT_EQ(bench.state(), Turtle::Init);
    // The use in water would put gravity back on; riding wants it off.
    EXPECT_FALSE(bench.body().hasGravity());
    EXPECT_TRUE(bench.zarkin().ridingTurtle);
    EXPECT_TRUE(testsupport::sameVec2(bench.body().terminalVelocity, RiderLimit));
    // Depth while riding; the dismount test expects 0.5 after the jump off.
    EXPECT_FLOAT_EQ(bench.transform().zOrder, -1.5f);
    EXPECT_TRUE(testsupport::sameVec2(bench.box().scaleOffset, StrandedBox));
    EXPECT_EQ(bench.turtle->stateMachine->currentState, ZarkinVask::GhostStateMachine::InUse);

    // The second update takes the rider from Init to Idle, where the mount animation loops.
    bench.update();
    EXPECT_EQ(bench.state(), Turtle::Idle);
    EXPECT_EQ(bench.animation().animation, Zarkin::resources.mount);
    EXPECT_TRUE(bench.animation().looping);
}

TEST(TurtleStatesTest, SteeringPushesAlongEveryHeldDirectionSoADiagonalPushesHarder)
{
    RiderBench bench;
    bench.update();
    struct Case {
        std::initializer_list<int> held;
        Vec2 push;
        // Facing after the push. It carries over from row to row when a push has no sideways part.
        bool facingRight;
    };
    // The rows share one bench, so their order matters: up expects facing left because the row
    // before it pushed left. The last row shows that opposite keys cancel to no force, yet the
    // state is still Swimming.
    const Case cases[] = {
        {{keys().right}, {SwimSpeed, 0.0f}, true},
        {{keys().left}, {-SwimSpeed, 0.0f}, false},
        {{keys().up}, {0.0f, SwimSpeed}, false},
        {{keys().down, keys().right}, {SwimSpeed, -SwimSpeed}, true},
        {{keys().up, keys().right}, {SwimSpeed, SwimSpeed}, true},
        {{keys().left, keys().right}, {0.0f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        bench.pushOnce(c.held);
        ASSERT_EQ(bench.state(), Turtle::Swimming);
        EXPECT_TRUE(testsupport::sameVec2(bench.body().force, c.push));
        EXPECT_EQ(bench.facingRight(), c.facingRight);
    }
    // Arithmetic on the constant only: two full pushes of 2500 at right angles make about 3535.5,
    // which is why the diagonal rows expect the full speed on both axes instead of a normalised
    // vector.
    EXPECT_FLOAT_EQ(std::hypot(SwimSpeed, SwimSpeed), std::sqrt(2.0f) * SwimSpeed);
    EXPECT_TRUE(testsupport::sameVec2(bench.box().scaleOffset, RiderBox));

    // Locked input still steers.
    bench.zarkin().inputLocked = true;
    bench.pushOnce({keys().right});
    EXPECT_TRUE(testsupport::sameVec2(bench.body().force, Vec2{SwimSpeed, 0.0f}));
    // pushOnce has let go of the key, so this update finds nothing held and the rider returns to
    // Idle even with the input locked.
    bench.update();
    EXPECT_EQ(bench.state(), Turtle::Idle);
}

TEST(TurtleStatesTest, OutOfTheWaterTheRiderFallsWithLandGravityAndSplashesBackIntoIt)
{
    RiderBench bench;
    bench.update();
    const auto splash = bench.world.testSound("splash");
    // Swapped in after the mount, so only a splash from here on can set it playing.
    Zarkin::resources.splashSound = splash;
    bench.placeAt(PoolBench::AboveTheWater);
    // One update out of the water is enough to leave Idle for Falling and to swap the rider's
    // limit for the land one.
    bench.update();
    ASSERT_EQ(bench.state(), Turtle::Falling);
    EXPECT_TRUE(bench.body().hasGravity());
    EXPECT_TRUE(testsupport::sameVec2(bench.body().terminalVelocity, LandLimit));
    EXPECT_TRUE(testsupport::sameVec2(bench.box().scaleOffset, StrandedBox));

    bench.placeAt(PoolBench::UnderTheSurface);
    bench.update();
    EXPECT_EQ(bench.state(), Turtle::Idle);
    EXPECT_FALSE(bench.body().hasGravity());
    EXPECT_TRUE(splash->isPlaying());
}

// The last hit decides the end. At the check after 0.28 seconds, about 0.48 seconds have passed
// since the first hit, so the state would already be over if the second hit had not started the
// wait again.
TEST(TurtleStatesTest, TheInstrumentFromTheTurtleIsHeardAndEndsThreeTenthsOfASecondAfterTheLastHit)
{
    RiderBench bench;
    bench.update();
    bench.keys.press(keys().vaskLeft);
    bench.update();
    ASSERT_EQ(bench.state(), Turtle::Vaskming);
    EXPECT_TRUE(ZarkinVask::isInInstrumentState(&bench.zarkin()));
    EXPECT_EQ(bench.animation().animation, Zarkin::resources.mountVask);
    bench.keys.release(keys().vaskLeft);
    bench.update(0.1f);
    bench.keys.press(keys().vaskRight);
    bench.update(0.1f);
    // The press that entered the state struck too.
    EXPECT_EQ(DEVizedu2::EventAggregator::instance().next.named(ZarkinVask::VaskmingEventName).size(), 2u);
    bench.keys.release(keys().vaskRight);
    // Steps of 0.01 bracket the end: 0.28 seconds after the last hit the state holds, and 0.05
    // later, at 0.33, it is over.
    bench.updateFor(0.28f, 0.01f);
    EXPECT_EQ(bench.state(), Turtle::Vaskming);
    bench.updateFor(0.05f, 0.01f);
    EXPECT_EQ(bench.state(), Turtle::Idle);
}

TEST(TurtleStatesTest, AJumpOffGivesThePlayerItsOwnBodyBackAndIsALandJumpNearGroundOrInWater)
{
    struct Case {
        const char* where;
        float height;
        // False where the jump key must be ignored; such a row ends after the first state check.
        bool dismounts;
        const DEVizedu2::State* after;
    };
    const Case cases[] = {
        {"below the surface", PoolBench::UnderTheSurface, false, Turtle::Idle},
        {"at the surface", PoolBench::AtTheSurface, true, Machine::Jumping},
        {"high above the water", PoolBench::AboveTheWater, true, Machine::Falling},
    };
    for (const Case& c : cases) {
        RiderBench bench;
        bench.update();
        bench.placeAt(c.height);
        // The rider has to be Falling before the jump is pressed, which takes one more update
        // here. The exact float comparison works because the height is a copy of the same
        // constant.
        if (c.height == PoolBench::AboveTheWater) {
            bench.update();
            ASSERT_EQ(bench.state(), Turtle::Falling) << c.where;
        }
        bench.keys.press(keys().jump1);
        bench.update();
        if (!c.dismounts) {
            EXPECT_EQ(bench.state(), c.after) << c.where;
            continue;
        }
        // Dismount lasts for one update; the state after it depends on where the rider was,
        // Jumping at the surface and Falling high above with no ground near.
        ASSERT_EQ(bench.state(), Turtle::Dismount) << c.where;
        bench.keys.hold(keys().jump1);
        bench.update();
        EXPECT_EQ(bench.state(), c.after) << c.where;
        if (c.after == Machine::Jumping) {
            EXPECT_GT(bench.body().velocity.y, 0.0f) << c.where; // the land jump's own impulse
        } else {
            EXPECT_TRUE(bench.body().hasGravity()) << c.where;
        }
        // Whichever way the rider got off, the limit, box and depth of the player on foot must be
        // back.
        EXPECT_FALSE(bench.zarkin().ridingTurtle) << c.where;
        EXPECT_TRUE(testsupport::sameVec2(bench.body().terminalVelocity, LandLimit)) << c.where;
        EXPECT_TRUE(testsupport::sameVec2(bench.box().scaleOffset, bench.ownBox)) << c.where;
        EXPECT_FLOAT_EQ(bench.transform().zOrder, 0.5f) << c.where;
    }
}

// The same height as the falling case of the test before, but with ground below, so the jump off
// ends in Jumping instead of Falling.
TEST(TurtleStatesTest, AStrandedRiderWithGroundUnderFootJumpsOff)
{
    RiderBench bench;
    bench.update();
    // On the bench's floor outside the pool's water: the pool spans the bench, so stand on a raised floor.
    bench.placeAt(PoolBench::AboveTheWater);
    bench.update();
    ASSERT_EQ(bench.state(), Turtle::Falling);
    // Loaded only once the rider is Falling, as an empty row over a solid one; the offset is taken
    // from the rider's height so that the floor ends up close beneath it.
    bench.world.loadTiles({{std::string(40, '.'), std::string(40, '#')}},
                          {0.0f, PoolBench::AboveTheWater - 50.0f - 30.0f + 64.0f});
    // Uses the second jump key, where the test before uses the first.
    bench.keys.press(keys().jump2);
    bench.update();
    ASSERT_EQ(bench.state(), Turtle::Dismount);
    bench.update();
    EXPECT_EQ(bench.state(), Machine::Jumping);
}

TEST(TurtleStatesTest, AUseFromTheTurtleShowsNoThrowAndRefusesRocketsSilently)
{
    RiderBench bench;
    bench.update();
    const auto refused = bench.world.testSound("refused");
    Zarkin::resources.cantChangeGhostSound = refused;
    auto& rocket = testsupport::spawnObject(bench.world, "Resources/Ghosts/RocketGhost.qfo", {});
    // The cast is unchecked, so the object loaded from this resource must really be a BaseGhost.
    bench.zarkin().addGhost(static_cast<ZarkinVask::BaseGhost*>(&rocket));
    // Selects the rocket's slot, so that the use key asks for a rocket and not for the turtle
    // being ridden.
    bench.zarkin().selectedSlot = bench.zarkin().slotOfKind(ZarkinVask::GhostKind::Rocket);
    bench.keys.press(keys().useGhost);
    bench.update();
    ASSERT_EQ(bench.state(), Turtle::UseGhost);
    EXPECT_FALSE(refused->isPlaying());
    EXPECT_EQ(bench.animation().animation, Zarkin::resources.mount);
    // The rocket is still in its slot: the refused use did not spend it.
    EXPECT_EQ(bench.zarkin().slotGhosts[bench.zarkin().selectedSlot].size(), 1u);
    bench.keys.release(keys().useGhost);
    bench.update();
    EXPECT_EQ(bench.state(), Turtle::Idle);
}

} // namespace
