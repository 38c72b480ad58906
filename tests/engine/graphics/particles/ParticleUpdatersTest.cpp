/*
 * Hands particles with chosen state to one updater at a time and checks what a single update does
 * to their motion, size and colour. The result of update says whether the particle lives on, so
 * the tests of dying look at that value and the others at the changed particle. Most updaters get
 * an emitter that serves just as a reference point; the music note instead runs through the
 * particle manager, because its end starts a second emitter. The tile tests load a small map
 * first, as those updaters ask the level what lies at the particle's position.
 */
#include "engine/graphics/particles/ParticleUpdaters.h"

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/graphics/Texture.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/tiles/LevelSystem.h"
#include "platform/Random.h"
#include "tests/support/HeadlessCore.h"
#include "tests/support/ParticleFixtures.h"
#include "tests/support/PhysicsWorld.h"

namespace DEVizedu2 {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float Frame = 1.0f / 60.0f;
constexpr const char* Texture = "Resources/Particles/Bubble_01.png";

// An emitter at the position with no strategies of its own, to hand to updaters.
std::unique_ptr<ParticleEmitter> emitterAt(Vec2 position)
{
    return std::make_unique<ParticleEmitter>(ParticleEffect::WaterBubbles, testsupport::whiteTemplate(position), 0.0f,
                                             Texture);
}

// A particle one second into a life of ten, so that rules for the end of life stay out of the way
// unless a test raises the age.
Particle particleAt(Vec2 position)
{
    Particle particle;
    particle.init(testsupport::whiteTemplate(position), 10.0f);
    particle.age = 1.0f;
    return particle;
}

TEST(ParticleUpdatersTest, KillConditions)
{
    struct Case {
        const char* name;
        std::function<ParticleEmitter::ParticleUpdater*()> make;
        std::function<void(Particle&)> setUp;
        bool keeps;
    };
    using namespace ParticleUpdaters;
    const FaceVelocity face(Pi / 2);
    const SHM_xAxis sway({4, 4}, Pi / 2, 8 * Pi);
    // The cases sit in pairs close to either side of a limit, and the limit itself kills: with the
    // surface at 200 a bubble at 187 lives and one at 188, 12 below it, dies. Smoke has no such
    // threshold and lives on at any alpha tried above 0.
    const Case cases[] = {
        // The emitter stands at y = 100.
        {"drop above the emitter", [&] { return new WaterSplash(face); },
         [](Particle& p) { p.position.y = 101; }, true},
        {"drop back at the emitter", [&] { return new WaterSplash(face); },
         [](Particle& p) { p.position.y = 100; }, false},
        {"bubble below the surface margin", [&] { return new WaterSplashBubbles(sway, 200); },
         [](Particle& p) { p.position.y = 187; }, true},
        {"bubble at the surface margin", [&] { return new WaterSplashBubbles(sway, 200); },
         [](Particle& p) { p.position.y = 188; }, false},
        {"bright magic", [] { return new ShrineMagic_01; }, [](Particle& p) { p.color.a = 0.06f; }, true},
        {"faded magic", [] { return new ShrineMagic_01; }, [](Particle& p) { p.color.a = 0.05f; }, false},
        {"shrunk magic", [] { return new ShrineMagic_01; }, [](Particle& p) { p.size = {0.05f, 0.05f}; }, false},
        {"faded kanji", [] { return new ShrineKanji_01; }, [](Particle& p) { p.color.a = 0.05f; }, false},
        {"bright kanji", [] { return new ShrineKanji_01; }, [](Particle& p) { p.color.a = 0.06f; }, true},
        {"faded petal", [] { return new SakuraPetalObject; }, [](Particle& p) { p.color.a = 0.1f; }, false},
        {"bright petal", [] { return new SakuraPetalObject; }, [](Particle& p) { p.color.a = 0.2f; }, true},
        {"smoke at alpha 0", [] { return new RocketSmoke; }, [](Particle& p) { p.color.a = 0.0f; }, false},
        {"faint smoke", [] { return new RocketSmoke; }, [](Particle& p) { p.color.a = 1e-6f; }, true},
    };
    auto emitter = emitterAt({0.0f, 100.0f});
    for (const Case& c : cases) {
        Particle particle = particleAt({0.0f, 150.0f});
        c.setUp(particle);
        // The factory returns a new object that the test owns, so no state passes from one case to
        // the next.
        std::unique_ptr<ParticleEmitter::ParticleUpdater> updater(c.make());
        EXPECT_EQ(updater->update(Frame, *emitter, particle), c.keeps) << c.name;
    }
}

TEST(ParticleUpdatersTest, DampingFollowsTheTimeStep)
{
    auto emitter = emitterAt({});
    ParticleUpdaters::BombExplosionSmoke smoke;
    Particle oneFrame = particleAt({});
    oneFrame.speed = 100.0f;
    // Copied before the first update, so both particles start from a speed of 100.
    Particle twoFrames = oneFrame;
    smoke.update(Frame, *emitter, oneFrame);
    smoke.update(2.0f * Frame, *emitter, twoFrames);
    // A frame of 1/60 keeps 0.8 of the speed, so two frames' worth of time must keep 0.8 x 0.8 =
    // 0.64. A fixed factor per call would give 80 in both cases and tie the motion to the frame
    // rate.
    EXPECT_NEAR(oneFrame.speed, 80.0f, 1e-3f);
    EXPECT_NEAR(twoFrames.speed, 64.0f, 1e-3f);
    EXPECT_NEAR(oneFrame.color.a, 0.9f, 1e-5f);
    EXPECT_NEAR(oneFrame.color.r, 1.01f, 1e-5f);
}

TEST(ParticleUpdatersTest, SparksRestAtTwoFlashNowAndThenAndFallBack)
{
    platform::crt::srand(1);
    auto emitter = emitterAt({});
    ParticleUpdaters::BombExplosionSpark spark{ParticleUpdaters::FaceVelocity(Pi / 2)};

    Particle resting = particleAt({});
    resting.color = {2, 2, 2, 1};
    int updates = 0;
    // Exact comparison works because a resting spark is held at 2 itself, so another value means a
    // flash. The limit of 1000 ends the loop if none comes.
    while (resting.color.r == 2.0f && updates < 1000) {
        spark.update(Frame, *emitter, resting);
        ++updates;
    }
    ASSERT_LT(updates, 1000) << "a resting spark flashes sooner or later";
    EXPECT_GT(updates, 1);
    // The flash and the fade happen in the same update: 20 x 0.75 = 15, and the next update gives
    // 15 x 0.75 = 11.25.
    EXPECT_NEAR(resting.color.r, 15.0f, 1e-4f) << "flashed to 20 and faded once";
    EXPECT_NEAR(resting.color.b, 15.0f, 1e-4f);
    EXPECT_EQ(resting.color.a, 1.0f);

    spark.update(Frame, *emitter, resting);
    EXPECT_NEAR(resting.color.r, 11.25f, 1e-4f);

    Particle fading = particleAt({});
    fading.color = {2.2f, 2.2f, 2.2f, 1};
    // Fading alone would give 2.2 x 0.75 = 1.65, so the floor of 2 takes over.
    spark.update(Frame, *emitter, fading);
    EXPECT_EQ(fading.color.r, 2.0f) << "never below 2";

    Particle falling = particleAt({});
    falling.speed = 0.0f;
    // One frame of falling from rest adds 1980 / 60 = 33 to the speed. The direction becomes (0,
    // -1), an angle of -pi / 2, and the offset of pi / 2 brings the rotation to 0.
    spark.update(Frame, *emitter, falling);
    EXPECT_NEAR(falling.direction.y, -1.0f, 1e-6f);
    EXPECT_NEAR(falling.speed, 33.0f, 1e-3f);
    EXPECT_NEAR(falling.rotation, 0.0f, 1e-6f) << "faces its fall, turned by pi/2";
}

TEST(ParticleUpdatersTest, PullsTowardAndAcrossTheGrave)
{
    auto emitter = emitterAt({0.0f, 0.0f});
    Particle sparkle = particleAt({70.0f, 0.0f});
    sparkle.size = {20.0f, 20.0f};
    ParticleUpdaters::GraveIdle idle{ParticleUpdaters::Gravitate(128.0f)};
    // The pull acts as an acceleration toward the emitter, 128 x 1/60 = 2.13 after one frame from
    // rest. The size is capped before it shrinks, 20 to 16 to 15.84; the other order would end at
    // 16.
    idle.update(Frame, *emitter, sparkle);
    EXPECT_NEAR(sparkle.direction.x, -1.0f, 1e-6f);
    EXPECT_NEAR(sparkle.speed, 128.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(sparkle.size.x, 16.0f * 0.99f, 1e-4f) << "capped at 16, then shrinking";

    ParticleUpdaters::GraveIdleDone done;
    Particle right = particleAt({5.0f, 0.0f});
    // A particle straight above the emitter has no side of its own and is pushed to the right,
    // like one on the left would be pulled across.
    Particle level = particleAt({0.0f, 3.0f});
    done.update(Frame, *emitter, right);
    done.update(Frame, *emitter, level);
    EXPECT_LT(right.direction.x, 0.0f);
    EXPECT_GT(level.direction.x, 0.0f);
    EXPECT_GT(right.direction.y, 0.0f);
}

TEST(ParticleUpdatersTest, ShardsStopBelowTwelveAndThenFade)
{
    auto emitter = emitterAt({});
    ParticleUpdaters::ShrineSealShatter shatter;
    Particle fast = particleAt({});
    fast.speed = 64.0f;
    shatter.update(Frame, *emitter, fast);
    EXPECT_NEAR(fast.speed, 60.8f, 1e-3f);
    EXPECT_EQ(fast.color.a, 1.0f);

    Particle slow = particleAt({});
    // The limit is tested after damping: 12.5 x 0.95 = 11.875 is below 12, so the shard stops and
    // begins to fade in the same update.
    slow.speed = 12.5f;
    shatter.update(Frame, *emitter, slow);
    EXPECT_EQ(slow.speed, 0.0f);
    EXPECT_NEAR(slow.color.a, 0.95f, 1e-6f);
}

TEST(ParticleUpdatersTest, SwayMovesByTheStepOfTheCosine)
{
    auto emitter = emitterAt({});
    ParticleUpdaters::SHM_xAxis sway({4, 4}, Pi / 2, 8 * Pi);
    Particle young = particleAt({});
    young.age = Frame;
    sway.update(Frame, *emitter, young);
    EXPECT_EQ(young.position.x, 0.0f) << "no step before the first full update";

    Particle older = particleAt({});
    older.age = 0.1f;
    sway.update(Frame, *emitter, older);
    // The updater adds the difference between two points of the curve instead of setting x, so the
    // sway can be combined with other motion. Here it goes from about -3.46 to -2.35, a step of
    // +1.11.
    const float expected = 4.0f * std::cos(8 * Pi * 0.1f + Pi / 2) - 4.0f * std::cos(8 * Pi * (0.1f - Frame) + Pi / 2);
    EXPECT_NEAR(older.position.x, expected, 1e-4f);
}

TEST(ParticleUpdatersTest, AMusicNoteRocksSwellsShrinksAndPopsInFront)
{
    testsupport::HeadlessCore core;
    platform::crt::srand(1);
    ParticleManager& manager = *ParticleManager::current();
    manager.addEmitter(new ParticleEmitter(ParticleEffect::MusicNote, testsupport::whiteTemplate({0.0f, 100.0f}),
                                           4.0f, "Resources/Particles/MusicNote_04.png"));
    constexpr float NoteDepth = 4.0f;

    float largest = 0.0f;
    int updates = 0;
    while (updates < 200) {
        manager.update(Frame);
        ++updates;
        // The note's emitter is recognised by its depth, since the pop that replaces it has
        // another. The check comes before the emitter is read, because the update may have removed
        // it.
        if (manager.emitters.empty() || manager.emitters.front()->depth != NoteDepth) {
            break;
        }
        const ParticleEmitter& note = *manager.emitters.front();
        if (note.liveCount == 1) {
            const Particle& particle = note.pool[0];
            EXPECT_LE(std::fabs(particle.rotation), Pi / 4 + 0.02f) << "rocks within a quarter turn";
            largest = std::max(largest, particle.size.x);
        }
    }
    ASSERT_EQ(manager.emitters.size(), 1u) << "the note's emitter went with its last particle, the pop came";
    EXPECT_GT(largest, 48.0f) << "it swelled first";
    // 60 % of two seconds is 1.2 seconds, or 72 frames.
    EXPECT_GT(updates, 72) << "after 60 % of its two seconds";

    ParticleEmitter* pop = manager.emitters.front().get();
    EXPECT_EQ(pop->depth, 5.0f);
    EXPECT_EQ(pop->ownerId, 0u);
    EXPECT_NEAR(pop->particleTemplate.color.r, 0.15f, 1e-6f);
    EXPECT_NEAR(pop->particleTemplate.color.a, 0.8f, 1e-6f);
    // The pop is added while the manager is going through its emitters, and that same pass has to
    // reach it, or it would show nothing for a frame.
    EXPECT_GT(pop->liveCount, 0) << "updated in the pass that made it";
    ASSERT_TRUE(pop->texture);
    EXPECT_EQ(pop->texture->path, "Resources/Particles/Line_Gray_01.png");

    manager.fastForward(3.0f);
    EXPECT_TRUE(manager.emitters.empty());
}

class ParticleUpdatersTileTest : public ::testing::Test {
protected:
    // Cells of 64 from (0, 0): row 0 spans y 0 to -64, row 1 -64 to -128.
    void SetUp() override
    {
        // Two layers of two rows each: the first holds a solid cell and a slope in row 0, the
        // second deep water and a water surface in row 1, below them. Columns 2 and 3 are empty in
        // both.
        world.loadTiles({{"#L..", "...."}, {"....", "w~.."}}, {0.0f, 0.0f}, 64);
    }

    // Whether a moving petal at the point comes to rest.
    bool rests(Vec2 point)
    {
        auto emitter = emitterAt({});
        Particle petal = particleAt(point);
        // The petal needs a speed to lose, or a speed of 0 afterwards would prove nothing.
        petal.speed = 10.0f;
        ParticleUpdaters::SakuraPetalObject updater;
        updater.update(Frame, *emitter, petal);
        return petal.speed == 0.0f;
    }

    testsupport::PhysicsWorld world;
};

TEST_F(ParticleUpdatersTileTest, PetalsRestOnSolidTilesSlopesAndInWater)
{
    EXPECT_TRUE(rests({32.0f, -32.0f})) << "solid";
    EXPECT_TRUE(rests({70.0f, -60.0f})) << "inside the slope's solid lower-left half";
    // The face falls from the cell's upper left to its lower right, so at x = 95 it lies at y =
    // -31 and this point is 3 below it.
    EXPECT_TRUE(rests({95.0f, -34.0f})) << "touching the slope's face";
    EXPECT_FALSE(rests({124.0f, -4.0f})) << "the slope's open corner";
    EXPECT_FALSE(rests({160.0f, -32.0f})) << "empty";
    EXPECT_TRUE(rests({32.0f, -96.0f})) << "deep water";
    // The surface cell begins at y = -64, so this point is 6 deep and the next one 16, on either
    // side of the 13 needed.
    EXPECT_FALSE(rests({96.0f, -70.0f})) << "just under the surface's top";
    EXPECT_TRUE(rests({96.0f, -80.0f})) << "13 or more below the surface's top";
    EXPECT_FALSE(rests({-200.0f, 300.0f})) << "off the map";

    world.level().unloadTileMap();
    EXPECT_FALSE(rests({32.0f, -32.0f})) << "no map";
}

TEST_F(ParticleUpdatersTileTest, RestingPetalsFade)
{
    auto emitter = emitterAt({});
    ParticleUpdaters::SakuraPetalObject updater;
    Particle falling = particleAt({160.0f, -32.0f});
    falling.speed = 10.0f;
    updater.update(Frame, *emitter, falling);
    EXPECT_EQ(falling.color.a, 1.0f);

    Particle old = falling;
    // Still over an empty cell, so age alone starts this fade.
    old.age = 8.0f; // of 10
    updater.update(Frame, *emitter, old);
    EXPECT_NEAR(old.color.a, 0.95f, 1e-6f);

    // Young again, so here the fade can come only from the solid tile, in the very update that
    // stops the petal.
    Particle resting = particleAt({32.0f, -32.0f});
    resting.speed = 10.0f;
    updater.update(Frame, *emitter, resting);
    EXPECT_NEAR(resting.color.a, 0.95f, 1e-6f);
}

TEST_F(ParticleUpdatersTileTest, BubblesDieOutOfTheWater)
{
    auto emitter = emitterAt({});
    int innerCalls = 0;
    class Counting : public ParticleEmitter::ParticleUpdater {
    public:
        explicit Counting(int& calls) : calls(calls) {}
        // Returns true on each call, so a bubble that dies must have been ended by the water check
        // and not by the inner updater.
        bool update(float, ParticleEmitter&, Particle&) override { return ++calls > 0; }
        int& calls;
    };
    ParticleUpdaters::WaterBubbles bubbles(new Counting(innerCalls));
    Particle deep = particleAt({32.0f, -96.0f});
    Particle surface = particleAt({96.0f, -96.0f});
    Particle air = particleAt({160.0f, -96.0f});
    EXPECT_TRUE(bubbles.update(Frame, *emitter, deep));
    EXPECT_TRUE(bubbles.update(Frame, *emitter, surface));
    EXPECT_FALSE(bubbles.update(Frame, *emitter, air));
    // The inner updater runs for the dying bubble as well, so the water check does not cut its
    // call short.
    EXPECT_EQ(innerCalls, 3);
    EXPECT_NEAR(deep.color.a, 0.95f, 1e-6f);
}

} // namespace
} // namespace DEVizedu2
