/*
 * Checks the particle emitters that a swimmer's bubbles, splash and drips add to the graphics
 * system's shared list. Most of the tests build a pool, place the player by hand, empty the list
 * and call one spawn function, so that what the list then holds came from that call. They read the
 * emitters' depth, owner and updaters instead of watching particles move. The last two tests cover
 * the end of the bubble streams, first by calling the updater on its own and then through the
 * particle system with a real swimmer.
 */
#include "game/player/hero/SwimEffects.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/particles/ParticleEmitterUpdaters.h"
#include "engine/graphics/particles/ParticleUpdaters.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/KinematicsComponent.h"
#include "game/player/hero/WaterBubblesEmitterUpdater.h"
#include "game/player/hero/Zarkin.h"
#include "tests/support/PlayerWorld.h"

namespace {

using DEVizedu2::ParticleEmitter;
using testsupport::HandDrivenPlayer;
using ZarkinVask::Zarkin;
namespace EngineUpdaters = DEVizedu2::ParticleUpdaters;
namespace EngineEmitterUpdaters = DEVizedu2::ParticleEmitterUpdaters;
using WaterBubblesEnd = ZarkinVask::ParticleEmitterUpdaters::WaterBubbles;

// The bench's pool: the surface row from y = 256 down to 192, deep water below it down to the floor at 64.
constexpr float SurfaceTop = 256.0f;
constexpr float Depth = 0.5f; // the test archetype's depth

// This is the live list, not a copy. It owns its emitters, so clearing it destroys them and leaves
// pointers taken earlier dangling.
std::list<std::unique_ptr<ParticleEmitter>>& emitters()
{
    return DEVizedu2::Core::system<DEVizedu2::GraphicsSystem>()->particles.emitters;
}

// Rows run from the top down, and the y given is the top edge of the first one: with the floor at
// 64 that is 64 + 5 * 64 = 384. Row 2 of the second layer, the '~' surface, therefore spans 256 to
// 192, and the two 'w' rows reach down to the floor, which is in the first layer.
void loadPool(HandDrivenPlayer& bench)
{
    const std::string air(40, '.');
    const std::string floor(40, '#');
    bench.world.loadTiles({{air, air, air, air, air, floor},
                           {air, air, std::string(40, '~'), std::string(40, 'w'), std::string(40, 'w'), air}},
                          {0.0f, HandDrivenPlayer::FloorTop + 5 * 64.0f});
}

// A reference into the transform, so assigning to it moves the player at once, without a physics
// step.
DEVizedu2::Vec2& position(HandDrivenPlayer& bench)
{
    return bench.zarkin().getComponent<DEVizedu2::TransformComponent>()->position;
}

// Plain pointers in list order, for access by index. They stay valid only while the list keeps the
// emitters.
std::vector<ParticleEmitter*> all()
{
    std::vector<ParticleEmitter*> found;
    for (const auto& emitter : emitters()) {
        found.push_back(emitter.get());
    }
    return found;
}

// Both kinds of bubbles share this sway. The phase is a quarter turn (pi / 2) and the angular
// frequency is 8 * pi.
void expectSway(const EngineUpdaters::SHM_xAxis& sway)
{
    EXPECT_FLOAT_EQ(sway.amplitudeRange.min, 4.0f);
    EXPECT_FLOAT_EQ(sway.amplitudeRange.max, 12.0f);
    EXPECT_FLOAT_EQ(sway.phase, 1.5707964f);
    EXPECT_FLOAT_EQ(sway.angularFrequency, 25.132742f);
}

TEST(SwimEffectsTest, BubblesRiseFromTheSwimmerInFrontAndBehindAndSway)
{
    HandDrivenPlayer bench;
    loadPool(bench);
    position(bench) = {640.0f, 200.0f};
    // Drops whatever the setup may have emitted, or the count of two below would not be the spawn
    // call's own.
    emitters().clear();
    ZarkinVask::spawnWaterBubbles(&bench.zarkin());
    const auto bubbles = all();
    ASSERT_EQ(bubbles.size(), 2u);
    // Ascending depth: the one behind the player first.
    EXPECT_FLOAT_EQ(bubbles[0]->depth, Depth - 0.1f);
    // The two streams lie 0.1 to either side of the player's 0.5, at 0.4 and 0.6, so the swimmer
    // is drawn between them.
    EXPECT_FLOAT_EQ(bubbles[1]->depth, Depth + 0.1f);
    EXPECT_NE(bubbles[0]->texture, bubbles[1]->texture);
    for (ParticleEmitter* stream : bubbles) {
        EXPECT_EQ(stream->ownerId, bench.zarkin().id); // it follows the swimmer
        EXPECT_FLOAT_EQ(stream->duration, -1.0f);
        EXPECT_FLOAT_EQ(stream->particleTemplate.position.y, 200.0f);
        // The cast gives null for another updater type, and the assertion after it ends the test
        // before the pointer is used.
        const auto* end = dynamic_cast<const WaterBubblesEnd*>(stream->emitterUpdater.get());
        ASSERT_NE(end, nullptr);
        // The end updater remembers the height at which the stream started, here the swimmer's
        // 200, and later compares the emitter's height with it.
        EXPECT_FLOAT_EQ(end->height, 200.0f);
        const auto* rise = dynamic_cast<const EngineUpdaters::WaterBubbles*>(stream->particleUpdater.get());
        ASSERT_NE(rise, nullptr);
        // The sway is wrapped inside the rising updater, so it is reached through inner and not
        // from the emitter itself.
        const auto* sway = dynamic_cast<const EngineUpdaters::SHM_xAxis*>(rise->inner.get());
        ASSERT_NE(sway, nullptr);
        expectSway(*sway);
    }
}

TEST(SwimEffectsTest, SplashBubblesBurstAsLargeAsTheSwimmerWasFast)
{
    HandDrivenPlayer bench;
    loadPool(bench);
    position(bench) = {640.0f, 240.0f};
    // Set before the spawn call, because the burst is sized by the speed the swimmer has at that
    // moment.
    bench.body().velocity = {0.0f, -1024.0f}; // twice the speed the splashes are measured against
    emitters().clear();
    ZarkinVask::spawnSplashBubbles(&bench.zarkin());
    const auto bursts = all();
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_FLOAT_EQ(bursts[0]->depth, Depth - 0.1f);
    EXPECT_FLOAT_EQ(bursts[1]->depth, Depth + 0.1f);
    for (ParticleEmitter* burst : bursts) {
        EXPECT_EQ(burst->ownerId, bench.zarkin().id);
        EXPECT_EQ(burst->capacity, 40);
        const auto* end = dynamic_cast<const EngineEmitterUpdaters::WaterSplashBubbles*>(burst->emitterUpdater.get());
        ASSERT_NE(end, nullptr);
        // Both the emitter's stop height and the particles' surface height are taken from the
        // player's position at the spawn, not from the tile row, whose top is 256.
        EXPECT_FLOAT_EQ(end->stopHeight, 240.0f);
        const auto* fade = dynamic_cast<const EngineUpdaters::WaterSplashBubbles*>(burst->particleUpdater.get());
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->surfaceHeight, 240.0f);
        expectSway(fade->sway);
    }
}

// An owner id of 0 means the emitter is tied to no object and keeps its place, while the drips
// carry the player's id and move along with it.
TEST(SwimEffectsTest, TheSplashStaysWhereItStartedAndDripsFollowThePlayer)
{
    HandDrivenPlayer bench;
    loadPool(bench);
    position(bench) = {640.0f, 240.0f};
    bench.body().velocity = {0.0f, -600.0f};
    emitters().clear();
    ZarkinVask::spawnWaterSplash(&bench.zarkin());
    ASSERT_EQ(emitters().size(), 1u);
    const ParticleEmitter& splash = *emitters().front();
    EXPECT_EQ(splash.ownerId, 0u);
    EXPECT_FLOAT_EQ(splash.depth, Depth - 0.1f);
    EXPECT_FLOAT_EQ(splash.particleTemplate.position.y, 240.0f);
    EXPECT_EQ(splash.emitterUpdater, nullptr);
    const auto* drops = dynamic_cast<const EngineUpdaters::WaterSplash*>(splash.particleUpdater.get());
    ASSERT_NE(drops, nullptr);
    EXPECT_FLOAT_EQ(drops->faceVelocity.angleOffset, 1.5707964f);

    // The reference to the splash is dead after this line, so its checks have to come first.
    emitters().clear();
    ZarkinVask::spawnWaterDrips(&bench.zarkin());
    ASSERT_EQ(emitters().size(), 1u);
    const ParticleEmitter& drips = *emitters().front();
    EXPECT_EQ(drips.ownerId, Zarkin::instance->id);
    EXPECT_FLOAT_EQ(drips.depth, Depth + 1.0f);
    EXPECT_FLOAT_EQ(drips.duration, 2.5f);
}

// Two conditions must hold together before the stream stops: the emitter is higher than its start
// and no longer in water. Each case that keeps emitting fails at least one of them.
TEST(SwimEffectsTest, TheBubblesEndOnlyOnceTheirEmitterIsAboveItsStartAndOutOfTheWater)
{
    HandDrivenPlayer bench;
    loadPool(bench);
    const float start = SurfaceTop - 10.0f;
    struct Case {
        const char* name;
        float height;
        bool emitting;
    };
    // The start is 256 - 10 = 246. At 120 the emitter is below it; at 255 it is above it but still
    // in the surface row; at 257 it is above both the start and the water, and emission stops.
    for (const Case& c : {Case{"deeper", 120.0f, true}, Case{"bobbing above the start in the surface row",
                                                            SurfaceTop - 1.0f, true},
                          Case{"above the start and out of the water", SurfaceTop + 1.0f, false}}) {
        DEVizedu2::Particle bubble;
        // Built without updaters of its own, so the end updater called by hand below is what can
        // change the emitting flag.
        ParticleEmitter emitter(DEVizedu2::ParticleEffect::WaterBubbles, bubble, 0.0f, "Resources/Particles/Bubble_01.png",
                                0, nullptr, nullptr);
        WaterBubblesEnd end(start);
        emitter.particleTemplate.position = {640.0f, c.height};
        end.update(1.0f / 60.0f, emitter);
        EXPECT_EQ(emitter.emitting, c.emitting) << c.name;
    }
    // Out of the water but still below the start (a swimmer gone through the bottom of a pool's water layer).
    bench.world.loadTiles({{std::string(40, '.')}, {std::string(40, '.')}}, {0.0f, 320.0f});
    DEVizedu2::Particle bubble;
    ParticleEmitter emitter(DEVizedu2::ParticleEffect::WaterBubbles, bubble, 0.0f, "Resources/Particles/Bubble_01.png",
                            0, nullptr, nullptr);
    WaterBubblesEnd end(start);
    // The pool has just been replaced by air, so at 246 - 50 = 196 the emitter is out of the
    // water. Being below the start is then the one thing that keeps it emitting.
    emitter.particleTemplate.position = {640.0f, start - 50.0f};
    end.update(1.0f / 60.0f, emitter);
    EXPECT_TRUE(emitter.emitting);
}

// Here the height comes from the swimmer: the particle system moves owned emitters with the
// player, and their end updaters then judge the new position.
TEST(SwimEffectsTest, ASwimmersBubblesEndWhenItJumpsOutOfThePool)
{
    HandDrivenPlayer bench;
    loadPool(bench);
    position(bench) = {640.0f, SurfaceTop - 4.0f};
    emitters().clear();
    ZarkinVask::spawnWaterBubbles(&bench.zarkin());
    auto& particles = DEVizedu2::Core::system<DEVizedu2::GraphicsSystem>()->particles;
    // Only the particles advance, not the player, so the swimmer stays at 252 in the surface row
    // until the test moves it to 286.
    particles.update(1.0f / 60.0f);
    ASSERT_EQ(emitters().size(), 2u);
    EXPECT_TRUE(emitters().front()->emitting);
    particles.update(1.0f / 60.0f);
    EXPECT_EQ(emitters().size(), 2u);
    // Stopped with no bubble out yet, both streams are gone at once.
    position(bench).y = SurfaceTop + 30.0f;
    particles.update(1.0f / 60.0f);
    EXPECT_TRUE(emitters().empty());
}

} // namespace
