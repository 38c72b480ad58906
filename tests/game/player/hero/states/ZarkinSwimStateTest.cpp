// What the player's swim states do to the body, the sprite, the sounds and the effects, one machine update at a
// time, in a pool over the bench's floor.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/EventAggregator.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/particles/ParticleEmitterUpdaters.h"
#include "engine/graphics/particles/ParticleUpdaters.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/sound/Sound.h"
#include "game/player/hero/SwimEffects.h"
#include "game/player/hero/VaskmingEvent.h"
#include "game/player/hero/WaterBubblesEmitterUpdater.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "game/player/hero/states/ZarkinSwimState.h"
#include "tests/support/PlayerWorld.h"
#include "tests/support/PoolBench.h"

namespace {

using DEVizedu2::KinematicsComponent;
using DEVizedu2::ParticleEmitter;
using Machine = ZarkinVask::ZarkinStateMachine;
using Swim = ZarkinVask::ZarkinSwimState;
using testsupport::HandDrivenPlayer;
using ZarkinVask::Zarkin;

constexpr float MoveForce = 30000.0f;
constexpr float JumpForce = 850.0f;
constexpr float Frame = testsupport::PlayerWorld::FrameTime;
constexpr float Lean = 0.6235988f;

using testsupport::PoolBench;
constexpr float SurfaceTop = PoolBench::SurfaceTop;
constexpr float AtTheSurface = PoolBench::AtTheSurface;
constexpr float UnderTheSurface = PoolBench::UnderTheSurface;
constexpr float OnThePoolFloor = PoolBench::OnThePoolFloor;

const ZarkinVask::ZarkinControls& keys()
{
    return Zarkin::controls;
}

std::list<std::unique_ptr<ParticleEmitter>>& emitters()
{
    return DEVizedu2::Core::system<DEVizedu2::GraphicsSystem>()->particles.emitters;
}

// The emitters owned by nothing or by that object, of a kind told by their updaters.
struct EffectCount {
    int bubbles = 0;
    int splashBubbles = 0;
    int splashes = 0;
    int drips = 0;
    int other = 0;
};

EffectCount countEffects(const std::vector<const ParticleEmitter*>& found)
{
    EffectCount count;
    for (const ParticleEmitter* emitter : found) {
        if (dynamic_cast<const ZarkinVask::ParticleEmitterUpdaters::WaterBubbles*>(emitter->emitterUpdater.get())) {
            ++count.bubbles;
        } else if (dynamic_cast<const DEVizedu2::ParticleEmitterUpdaters::WaterSplashBubbles*>(
                       emitter->emitterUpdater.get())) {
            ++count.splashBubbles;
        } else if (dynamic_cast<const DEVizedu2::ParticleUpdaters::WaterSplash*>(emitter->particleUpdater.get())) {
            ++count.splashes;
        } else if (dynamic_cast<const DEVizedu2::ParticleUpdaters::WaterDrippingFromObjectAfterBeingInWater*>(
                       emitter->particleUpdater.get())) {
            ++count.drips;
        } else {
            ++count.other;
        }
    }
    return count;
}

std::vector<const ParticleEmitter*> emittingNow()
{
    std::vector<const ParticleEmitter*> found;
    for (const auto& emitter : emitters()) {
        if (emitter->emitting) {
            found.push_back(emitter.get());
        }
    }
    return found;
}

// The instrument events posted and not yet dispatched.
std::size_t postedHits()
{
    return DEVizedu2::EventAggregator::instance().next.named(ZarkinVask::VaskmingEventName).size();
}

int strokesPlaying()
{
    return static_cast<int>(std::ranges::count_if(Zarkin::resources.swimSounds,
                                                  [](const auto& stroke) { return stroke && stroke->isPlaying(); }));
}

TEST(SwimStatesTest, EnteringTheWaterSplashesEndsTheOldBubblesAndDrawsThePlayerBehindTheSurface)
{
    PoolBench bench(AtTheSurface);
    const auto splash = bench.world.testSound("splash");
    Zarkin::resources.splashSound = splash;
    bench.body().velocity = {300.0f, -600.0f};
    // Bubbles of an earlier dip, still following the player.
    ZarkinVask::spawnWaterBubbles(&bench.zarkin());
    const std::vector<const ParticleEmitter*> earlier = emittingNow();
    ASSERT_EQ(earlier.size(), 2u);
    bench.transform().rotation = 0.3f;
    DEVizedu2::Core::system<DEVizedu2::GraphicsSystem>()->sortPending = false;

    bench.enter(Swim::Init);
    EXPECT_FLOAT_EQ(bench.transform().rotation, 0.0f);
    EXPECT_FLOAT_EQ(bench.transform().zOrder, -1.5f);
    EXPECT_TRUE(DEVizedu2::Core::system<DEVizedu2::GraphicsSystem>()->sortPending);
    EXPECT_EQ(bench.animation().animation, Zarkin::resources.swimIdle);
    EXPECT_TRUE(bench.animation().looping);
    EXPECT_TRUE(splash->isPlaying());
    EXPECT_GE(splash->frequency, 0.7f);
    EXPECT_LE(splash->frequency, 1.1f);

    for (const ParticleEmitter* bubbles : earlier) {
        EXPECT_FALSE(bubbles->emitting);
    }
    const std::vector<const ParticleEmitter*> effects = emittingNow();
    const EffectCount count = countEffects(effects);
    EXPECT_EQ(count.splashBubbles, 2);
    EXPECT_EQ(count.splashes, 1);
    EXPECT_EQ(count.bubbles, 2);
    EXPECT_EQ(count.other, 0);
    for (const ParticleEmitter* effect : effects) {
        // Made at the new depth, in front of and behind the swimmer.
        EXPECT_NEAR(std::abs(effect->depth + 1.5f), 0.1f, 1e-5f);
    }
}

TEST(SwimStatesTest, TheWaterLiftsAHeroWhoWalkedInStillPlaying)
{
    // Playing the instrument at rest switches gravity off, and walking on from it does not switch it back on:
    // a walk down into water (here along the pool's floor) arrives without the fall that would.
    PoolBench bench(OnThePoolFloor);
    bench.enter(Machine::Vaskming);
    bench.enter(Machine::MovingVaskming);
    ASSERT_FALSE(bench.body().hasGravity());
    bench.keys.hold(keys().right);
    bench.update();
    ASSERT_EQ(bench.state(), Swim::Init);
    EXPECT_TRUE(bench.body().hasGravity());
}

TEST(SwimStatesTest, FloatingCapsAFastRiseAndAtTheSurfaceLowersTheLimitTowardFortyFive)
{
    PoolBench bench(UnderTheSurface);
    bench.enter(Swim::Floating);
    EXPECT_EQ(bench.animation().animation, Zarkin::resources.swimIdle);
    EXPECT_FLOAT_EQ(Swim::Floating->savedTerminalVelocity.y, 1500.0f);

    // Under the surface: only a rise faster than 300 is capped.
    bench.body().velocity.y = 300.0f;
    bench.update();
    EXPECT_FLOAT_EQ(bench.body().terminalVelocity.y, 1500.0f);
    bench.body().velocity.y = 301.0f;
    bench.body().terminalVelocity.x = 999.0f;
    bench.update();
    EXPECT_FLOAT_EQ(bench.body().terminalVelocity.x, 420.0f);
    EXPECT_FLOAT_EQ(bench.body().terminalVelocity.y, 300.0f);

    // The probe point at the surface but the position above it: no slowing yet.
    bench.body().velocity.y = 0.0f;
    bench.placeAt(SurfaceTop + 10.0f);
    ASSERT_EQ(bench.state(), Swim::Floating);
    bench.update(0.1f);
    EXPECT_FLOAT_EQ(bench.body().terminalVelocity.y, 300.0f);

    // Resting at the surface: half of the limit per second, until it is no longer above 45.
    bench.placeAt(AtTheSurface);
    bench.update(0.1f);
    EXPECT_FLOAT_EQ(bench.body().terminalVelocity.y, 300.0f * 0.95f);
    bench.updateFor(10.0f);
    EXPECT_EQ(bench.state(), Swim::Floating);
    EXPECT_LE(bench.body().terminalVelocity.y, 45.0f);
    EXPECT_GT(bench.body().terminalVelocity.y, 45.0f * (1.0f - 0.5f * Frame));

    // Whatever the swim did to the limit, leaving Floating gives back the one it found.
    bench.placeAt(UnderTheSurface);
    bench.keys.hold(keys().right);
    bench.update();
    EXPECT_EQ(bench.state(), Swim::Swimming);
    EXPECT_FLOAT_EQ(bench.body().terminalVelocity.y, 1500.0f);
}

TEST(SwimStatesTest, SwimmingPushesLikeTheWalkWithAStrokeAtATimeAndNoDust)
{
    PoolBench bench(UnderTheSurface);
    for (auto& stroke : Zarkin::resources.swimSounds) {
        stroke = bench.world.testSound("stroke" + std::to_string(&stroke - Zarkin::resources.swimSounds.data()));
    }
    bench.enter(Swim::Floating);
    emitters().clear();
    bench.keys.hold(keys().right);
    bench.body().force = {};
    bench.update();
    ASSERT_EQ(bench.state(), Swim::Swimming);
    EXPECT_EQ(bench.animation().animation, Zarkin::resources.swim);
    EXPECT_TRUE(bench.animation().looping);
    EXPECT_FLOAT_EQ(bench.body().force.x, MoveForce);
    EXPECT_FLOAT_EQ(bench.body().force.y, 0.0f);
    EXPECT_TRUE(bench.facingRight());
    EXPECT_EQ(strokesPlaying(), 1);

    // While a stroke plays no other starts; once it is over the next one does.
    bench.updateFor(0.5f);
    EXPECT_EQ(strokesPlaying(), 1);
    for (auto& stroke : Zarkin::resources.swimSounds) {
        stroke->stop();
    }
    bench.update();
    EXPECT_EQ(strokesPlaying(), 1);
    EXPECT_TRUE(emitters().empty()); // swimming raises no footstep dust

    // The swim keeps Floating's capping.
    bench.body().velocity.y = 400.0f;
    bench.update();
    EXPECT_FLOAT_EQ(bench.body().terminalVelocity.y, 300.0f);
    bench.body().velocity.y = 0.0f;
    bench.keys.release(keys().right);
    bench.update();
    EXPECT_EQ(bench.state(), Swim::Floating);
    EXPECT_FLOAT_EQ(bench.body().terminalVelocity.y, 1500.0f);
}

TEST(SwimStatesTest, StrikingWhileSwimmingKeepsTheStrokesPhaseLeansBackAndSwimsOnAQuarterSecondAfterEntry)
{
    for (const bool right : {true, false}) {
        PoolBench bench(UnderTheSurface);
        testsupport::dropQueuedEvents();
        const int direction = right ? keys().right : keys().left;
        bench.keys.hold(direction);
        bench.enter(Swim::Floating);
        bench.update();
        ASSERT_EQ(bench.state(), Swim::Swimming);
        bench.animation().currentFrame = 3;

        // Updates of 1/16 s; the hit comes in the update that enters the state.
        constexpr float Step = 0.0625f;
        bench.keys.press(keys().vaskBoth);
        bench.update(Step);
        ASSERT_EQ(bench.state(), Swim::SwimmingVaskming);
        EXPECT_EQ(postedHits(), 1u);
        EXPECT_EQ(bench.animation().animation, Zarkin::resources.swimVask);
        EXPECT_EQ(bench.animation().currentFrame, 3);
        float before = 0.0f;
        for (int frame = 0; frame < 3; ++frame) {
            before += Zarkin::resources.swimVask->frames[frame].delay;
        }
        EXPECT_FLOAT_EQ(bench.animation().elapsed, before);
        EXPECT_TRUE(bench.animation().looping);
        EXPECT_FLOAT_EQ(bench.transform().rotation, right ? -Lean : Lean) << right;
        EXPECT_FLOAT_EQ(bench.zarkin().stateTimer, 0.3f);

        // Every press strikes, but none holds the state past a quarter second after entry.
        for (int update = 0; update < 2; ++update) {
            bench.keys.press(keys().vaskBoth);
            bench.update(Step);
            EXPECT_EQ(bench.state(), Swim::SwimmingVaskming) << update;
        }
        EXPECT_EQ(postedHits(), 3u);
        bench.keys.hold(keys().vaskBoth);
        bench.update(Step);
        EXPECT_EQ(bench.state(), Swim::SwimmingVaskming);
        EXPECT_FLOAT_EQ(bench.zarkin().stateTimer, 0.3f - Step);
        bench.keys.press(keys().vaskBoth);
        bench.update(Step);
        EXPECT_EQ(bench.state(), Swim::Swimming);
        EXPECT_EQ(postedHits(), 3u);
        EXPECT_FLOAT_EQ(bench.transform().rotation, 0.0f);
        EXPECT_FLOAT_EQ(bench.body().terminalVelocity.y, 1500.0f);
    }
}

TEST(SwimStatesTest, PlayingWhileFloatingEndsThreeTenthsOfASecondAfterTheLastHit)
{
    PoolBench bench(UnderTheSurface);
    testsupport::dropQueuedEvents();
    bench.enter(Swim::Floating);
    for (int hit = 0; hit < 3; ++hit) {
        bench.keys.press(keys().vaskLeft);
        bench.update(0.1f);
        EXPECT_EQ(bench.state(), Swim::Vaskming);
        EXPECT_FLOAT_EQ(bench.zarkin().stateTimer, 0.3f);
        bench.keys.hold(keys().vaskLeft);
        bench.update(0.1f);
    }
    EXPECT_EQ(postedHits(), 3u);
    EXPECT_EQ(bench.animation().animation, Zarkin::resources.swimVask);
    EXPECT_TRUE(bench.animation().looping);
    // It floats on while it plays.
    bench.body().velocity.y = 400.0f;
    // 0.1 s after the last hit; at 0.25 s it still plays, and the first update after 0.3 s ends it.
    bench.update(0.15f);
    EXPECT_EQ(bench.state(), Swim::Vaskming);
    EXPECT_FLOAT_EQ(bench.body().terminalVelocity.y, 300.0f);
    bench.update(0.1f);
    EXPECT_EQ(bench.state(), Swim::Vaskming);
    bench.body().velocity.y = 0.0f;
    bench.update(0.01f);
    EXPECT_EQ(bench.state(), Swim::Floating);
    EXPECT_FLOAT_EQ(bench.body().terminalVelocity.y, 1500.0f);
}

TEST(SwimStatesTest, AUseInWaterIsRefusedAudiblyAndNeverSwitchesTheLiftOff)
{
    for (const float height : {UnderTheSurface, OnThePoolFloor}) {
        PoolBench bench(height);
        const auto refused = bench.world.testSound("refused");
        Zarkin::resources.cantChangeGhostSound = refused;
        bench.enter(Swim::Floating);
        ASSERT_TRUE(bench.body().hasGravity());
        bench.keys.press(keys().useGhost);
        bench.update();
        ASSERT_EQ(bench.state(), Swim::UseGhost);
        EXPECT_TRUE(refused->isPlaying()); // nothing to use
        // On land a use on the ground switches gravity off; in water that would also end the lift.
        EXPECT_TRUE(bench.body().hasGravity()) << height;
        bench.update();
        EXPECT_EQ(bench.state(), Swim::Floating);
    }
}

TEST(SwimStatesTest, JumpingOutAtTheSurfaceSplashesDripsAndDrawsThePlayerInFrontAgain)
{
    PoolBench bench(AtTheSurface);
    bench.body().velocity = {0.0f, -600.0f};
    bench.enter(Swim::Init);
    bench.update();
    ASSERT_EQ(bench.state(), Swim::Floating);
    const std::vector<const ParticleEmitter*> inWater = emittingNow();
    ASSERT_EQ(countEffects(inWater).bubbles, 2);
    const auto splash = bench.world.testSound("splash");
    Zarkin::resources.splashSound = splash;

    bench.keys.press(keys().jump1);
    bench.update();
    ASSERT_EQ(bench.state(), Swim::ExitWater);
    EXPECT_FALSE(splash->isPlaying());
    bench.keys.hold(keys().jump1);
    DEVizedu2::Core::system<DEVizedu2::GraphicsSystem>()->sortPending = false;
    bench.update();
    EXPECT_EQ(bench.state(), Machine::Jumping);
    EXPECT_FLOAT_EQ(bench.body().velocity.y, JumpForce * bench.body().inverseMass);
    EXPECT_FLOAT_EQ(bench.transform().zOrder, 0.5f);
    EXPECT_TRUE(DEVizedu2::Core::system<DEVizedu2::GraphicsSystem>()->sortPending);
    EXPECT_TRUE(splash->isPlaying());

    // The player's own effects stop (the splash of the way in is no one's and runs out by itself); a splash
    // and the drips start.
    std::vector<const ParticleEmitter*> now = emittingNow();
    for (const ParticleEmitter* old : inWater) {
        if (old->ownerId == bench.zarkin().id) {
            EXPECT_FALSE(old->emitting);
        }
    }
    std::erase_if(now, [&](const ParticleEmitter* e) { return std::ranges::find(inWater, e) != inWater.end(); });
    const EffectCount count = countEffects(now);
    EXPECT_EQ(count.splashes, 1);
    EXPECT_EQ(count.drips, 1);
    EXPECT_EQ(count.bubbles + count.splashBubbles + count.other, 0);
    for (const ParticleEmitter* effect : now) {
        if (countEffects({effect}).drips == 1) {
            EXPECT_EQ(effect->ownerId, bench.zarkin().id);
            EXPECT_FLOAT_EQ(effect->depth, 1.5f);
        } else {
            EXPECT_EQ(effect->ownerId, 0u);
            EXPECT_FLOAT_EQ(effect->depth, 0.4f);
        }
    }
}

TEST(SwimStatesTest, AJumpBelowTheSurfaceDoesNothing)
{
    PoolBench bench(UnderTheSurface);
    bench.enter(Swim::Floating);
    bench.keys.press(keys().jump1);
    bench.update();
    EXPECT_EQ(bench.state(), Swim::Floating);
    EXPECT_FLOAT_EQ(bench.body().velocity.y, 0.0f);
}

} // namespace
