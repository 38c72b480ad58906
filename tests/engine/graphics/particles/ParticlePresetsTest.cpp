// The 25 presets: each row gives what the emitter is made with and what every particle it spawns must look
// like, on the run-time generator started afresh (first draws 41, 18467, 6334).

#include <cmath>
#include <numbers>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/particles/ParticleEmitter.h"
#include "engine/graphics/particles/ParticleEmitterUpdaters.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/graphics/particles/ParticleSpawners.h"
#include "engine/graphics/particles/ParticleUpdaters.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"
#include "platform/Random.h"
#include "tests/support/ParticleFixtures.h"
#include "tests/support/PhysicsWorld.h"

namespace DEVizedu2 {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// Absolute, and shared by lengths, angles, rates and colours alike.
constexpr float Tolerance = 1e-3f;
// Away from (0, 0), so a particle placed without adding the template position lands outside its
// region.
const Vec2 Origin{100.0f, 200.0f};

// Selects the check that expectHeading makes on a particle's direction. InAngles is the one value
// that reads the row's angles; rows with another heading pass NoAngles.
enum class Heading {
    Template,     // the template's (1, 0)
    Up,           // (0, 1)
    Down,         // (0, -1)
    Petals,       // 247.5 degrees
    InAngles,     // unit, at an angle inside `angles`
    AnyUnit,      // unit
    Zero,         // (0, 0)
    AwayFromSpot, // the unit vector from the template position to the particle, or zero on it
};

// A particle must pass both the box and the distance limits. Four numbers alone leave the distance
// open, as for the rocket smoke; -64 to 64 on both axes with radius 0 to 64 makes a disc, and
// equal radii such as 70 and 70 make a ring.
struct Region {
    float minX, maxX, minY, maxY; // the particle's offset from the template position
    float minRadius = 0.0f;       // and its distance from it
    float maxRadius = 1.0e9f;
};

// Rows fill this by position, so a field added, removed or moved here shifts the meaning of the
// values in the whole table.
struct PresetCase {
    const char* name;
    ParticleEffect effect;
    unsigned ownerSlot; // what the caller passes as owner id (the tile id for the tile presets)
    float duration;
    int capacity;       // after the generator started afresh
    // Kept apart from capacity because a pool can have room and still stay empty: WaterSplash
    // without an owner gets 3 + 18467 % 4 = 6 places, but its rate of 0 fills none of them.
    int spawned;        // particles in a full pool (rate 0 spawns none)
    // Each pair is checked twice where it applies: the emitter must hold these limits, and the
    // spawned particles' values must lie between them.
    FloatRange rate, lifetime, size, spin;
    // When true, the rotation range below is not compared, and the row's Fixed0 there is only a
    // filler.
    bool facesFlight;   // rotation = direction angle + faceOffset; otherwise inside `rotation`
    float faceOffset;
    FloatRange rotation;
    Color color;
    FloatRange speed;
    Heading heading;
    FloatRange angles;
    Region region;
    // The exact classes expected, with None where the emitter has no such strategy. A type_index
    // has no default value, so a row cannot leave these out.
    std::type_index spawner, updater, emitterUpdater;
};

// Test names and failure messages show the preset's name.
void PrintTo(const PresetCase& row, std::ostream* out)
{
    *out << row.name;
}

// No object can have type void, so this never equals the type of a real strategy.
const std::type_index None = typeid(void);
const Color White{1, 1, 1, 1};
const Color Smoke{0.75f, 0.75f, 0.75f, 1};
// Components above 1 are compared as they stand, so a preset that clamped its colour to 1 would
// fail.
const Color Spark{2, 2, 2, 1};
const Color Dust{1, 0.8f, 0.6f, 0.5f};
const Region AtSpot{0, 0, 0, 0};
constexpr FloatRange Fixed0{0, 0};
constexpr FloatRange NoAngles{0, 0};

namespace S = ParticleSpawners;
namespace U = ParticleUpdaters;
namespace E = ParticleEmitterUpdaters;

// Built on the first call and then shared, so the parameterised test and the coverage test read
// the same rows.
const std::vector<PresetCase>& presetCases()
{
    // Capacities that depend on chance hold only for a generator freshly seeded with 1 and for the
    // order in which the constructor draws. MusicNotePop, for example, takes 41 first and gets 8 +
    // 41 % 5 = 9; an extra draw ahead of it would change the row.
    static const std::vector<PresetCase> cases = {
        {"SakuraPetals", ParticleEffect::SakuraPetals, 0, -1, 1000, 1000, {2, 10}, {40, 40}, {32, 64}, {-0.2f, 0},
         false, 0, Fixed0, White, {96, 256}, Heading::Petals, NoAngles, {0, 3000, 0, 0}, typeid(S::LineSegment),
         None, typeid(E::SakuraPetals)},
        {"SakuraPetalObject", ParticleEffect::SakuraPetalObject, 0, -1, 1000, 1000, {2, 10}, {20, 20}, {8, 16},
         {-0.2f, 0}, false, 0, Fixed0, White, {32, 64}, Heading::Petals, NoAngles, {0, 400, 0, 0},
         typeid(S::LineSegment), typeid(U::SakuraPetalObject), typeid(E::SakuraPetals)},
        {"RocketSmoke", ParticleEffect::RocketSmoke, 0, -1, 120, 120, {30, 30}, {6, 6}, {76.8f, 115.2f}, {-3, 3},
         false, 0, {-3, 3}, Smoke, {0, 0}, Heading::Template, NoAngles, {0, 0, -16, 16}, typeid(S::RocketSmoke),
         typeid(U::RocketSmoke), None},
        {"RocketSpark", ParticleEffect::RocketSpark, 0, -1, 50, 50, {25, 50}, {3, 4}, {32, 48}, Fixed0, false, 0,
         Fixed0, Spark, {512, 1024}, Heading::InAngles, {7 * Pi / 8, 9 * Pi / 8}, {0, 0, -8, 8},
         typeid(S::RocketSpark), typeid(U::RocketSpark), None},
        {"RocketSparkAlt", ParticleEffect::RocketSparkAlt, 0, -1, 50, 50, {25, 50}, {3, 4}, {32, 48}, Fixed0, false,
         0, Fixed0, Spark, {512, 1024}, Heading::InAngles, {7 * Pi / 8, 9 * Pi / 8}, {0, 0, -8, 8},
         typeid(S::RocketSpark), typeid(U::RocketSpark), None},
        {"BombExplosionSmoke", ParticleEffect::BombExplosionSmoke, 0, 0.1f, 12, 12, {80, 120}, {2, 6}, {512, 1024},
         {-3, 3}, false, 0, {-3, 3}, Smoke, {512, 1024}, Heading::AnyUnit, NoAngles, {-64, 64, -64, 64, 0, 64},
         typeid(S::BombExplosionSmoke), typeid(U::BombExplosionSmoke), None},
        {"BombExplosionSpark", ParticleEffect::BombExplosionSpark, 0, 0.1f, 25, 25, {150, 250}, {3, 4}, {16, 32},
         Fixed0, false, 0, Fixed0, Spark, {758, 1024}, Heading::AnyUnit, NoAngles, {-32, 32, -32, 32, 0, 32},
         typeid(S::BombExplosionSpark), typeid(U::BombExplosionSpark), None},
        {"BombFuseSmoke", ParticleEffect::BombFuseSmoke, 0, -1, 250, 250, {40, 50}, {4, 5}, {24, 48}, {-3, 3}, false,
         0, {-3, 3}, {0.75f, 0.75f, 0.75f, 1.5f}, {32, 64}, Heading::InAngles, {-Pi / 8, Pi / 8}, {22, 22, 20, 20},
         typeid(S::BombFuseSmoke), typeid(U::BombFuseSmoke), None},
        {"BombFuseSpark", ParticleEffect::BombFuseSpark, 0, -1, 60, 60, {25, 30}, {1.5f, 2}, {16, 32}, Fixed0, false,
         0, Fixed0, Spark, {256, 512}, Heading::InAngles, {-Pi / 4, Pi / 4}, {22, 22, 20, 20},
         typeid(S::BombFuseSpark), typeid(U::BombFuseSpark), None},
        // 41 % 2 = 1: the note spins at +pi/4.
        {"MusicNote", ParticleEffect::MusicNote, 0, 0.1f, 1, 1, {10, 10}, {2, 2}, {48, 48}, {Pi / 4, Pi / 4}, true,
         -Pi / 2, Fixed0, {0.15f, 0.15f, 0.15f, 1}, {512, 1024}, Heading::InAngles, {Pi / 4, 3 * Pi / 4},
         {-16, 16, -38, -26}, typeid(S::MusicNote), typeid(U::MusicNote), None},
        {"MusicNoteSmall", ParticleEffect::MusicNoteSmall, 0, 0.1f, 1, 1, {10, 10}, {2, 2}, {32, 32},
         {Pi / 4, Pi / 4}, true, -Pi / 2, Fixed0, {1, 1, 1, 5}, {512, 1024}, Heading::InAngles,
         {Pi / 4, 3 * Pi / 4}, {-16, 16, -6, 6}, typeid(S::MusicNote), typeid(U::MusicNote), None},
        // 8 + 41 % 5 specks.
        {"MusicNotePop", ParticleEffect::MusicNotePop, 0, 0.1f, 9, 9, {200, 250}, {2, 2}, {8, 8}, Fixed0, true, 0,
         Fixed0, {1, 1, 1, 0.8f}, {512, 512}, Heading::AnyUnit, NoAngles, AtSpot, typeid(S::MusicNotePopSetOrder),
         typeid(U::MusicNotePop), None},
        // Without an owner the splash has size 0: 3 + 18467 % 4 drops and a rate of 0.
        {"WaterSplash", ParticleEffect::WaterSplash, 0, 0, 6, 0, {0, 0}, {20, 20}, {24, 48}, Fixed0, false, 0,
         Fixed0, {1, 1, 1, 2}, {0, 0}, Heading::Template, NoAngles, AtSpot, typeid(S::WaterSplash), None, None},
        {"WaterSplashBubbles", ParticleEffect::WaterSplashBubbles, 0, 0, 3, 0, {0, 0}, {20, 20}, {8, 16}, Fixed0,
         false, 0, Fixed0, White, {128, 256}, Heading::Up, NoAngles, {-32, 32, -36, 36},
         typeid(S::WaterSplashBubbles), None, None},
        {"WaterBubbles", ParticleEffect::WaterBubbles, 0, -1, 10, 10, {0.1f, 0.5f}, {5, 5}, {32, 42}, Fixed0, false,
         0, Fixed0, White, {128, 256}, Heading::Up, NoAngles, AtSpot, typeid(S::WaterBubbles), None, None},
        {"WaterDrippingFromObjectAfterBeingInWater", ParticleEffect::WaterDrippingFromObjectAfterBeingInWater, 0,
         2.5f, 36, 36, {10, 10}, {2, 4}, {16, 32}, Fixed0, false, 0, Fixed0, White, {0, 0}, Heading::Down, NoAngles,
         {-32, 32, -36, 36}, typeid(S::WaterDrippingFromObjectAfterBeingInWater),
         typeid(U::WaterDrippingFromObjectAfterBeingInWater), typeid(E::WaterDrippingFromObjectAfterBeingInWater)},
        // Tile id 8 (a full block) in the owner slot; no map, so the tile's square is a point.
        {"DestructibleTileDebris", ParticleEffect::DestructibleTileDebris, 8, 0.1f, 40, 40, {300, 400}, {8, 8},
         {16, 32}, {-3, 3}, false, 0, {-3, 3}, White, {128, 256}, Heading::AnyUnit, NoAngles, AtSpot,
         typeid(S::DestructibleTileDebris), typeid(U::DestructibleTileDebris), None},
        {"DestructibleTileDust", ParticleEffect::DestructibleTileDust, 8, 0.1f, 4, 4, {400, 600}, {4, 6}, {0, 0},
         {-3, 3}, false, 0, {-3, 3}, {0.8f, 0.8f, 0.8f, 0.5f}, {128, 256}, Heading::AnyUnit, NoAngles, AtSpot,
         typeid(S::DestructibleTileDust), typeid(U::DestructibleTileDust), None},
        {"GraveIdle", ParticleEffect::GraveIdle, 0, -1, 50, 50, {10, 20}, {2.5f, 2.5f}, {12, 16}, {-2, 2}, false, 0,
         {-3, 3}, {1, 1, 1, 0.9f}, {0, 0}, Heading::Template, NoAngles, {-70, 70, -70, 70, 70, 70},
         typeid(S::GraveIdle), typeid(U::GraveIdle), None},
        // 16 + 41 % 5 particles.
        {"CollectableGhostCollected", ParticleEffect::CollectableGhostCollected, 0, 0.1f, 17, 17, {200, 200},
         {4, 4}, {16, 16}, Fixed0, false, 0, Fixed0, {1, 1, 1, 0.9f}, {1024, 1024}, Heading::AnyUnit, NoAngles,
         AtSpot, typeid(S::CollectableGhostCollected), typeid(U::CollectableGhostCollected), None},
        // No owner: no velocity to kick the dust against.
        {"FootStepDust", ParticleEffect::FootStepDust, 0, 0.15f, 2, 2, {140, 150}, {3, 5}, {32, 64}, {-3, 3}, false,
         0, {-3, 3}, Dust, {0, 0}, Heading::Zero, NoAngles, {-16, 16, -16, 16, 0, 16}, typeid(S::FootStepDust),
         typeid(U::FootStepDust), None},
        {"FallLandDust", ParticleEffect::FallLandDust, 0, 0.15f, 8, 8, {140, 150}, {1, 2}, {32, 64}, {-3, 3}, false,
         0, {-3, 3}, Dust, {128, 256}, Heading::AwayFromSpot, NoAngles, {-32, 32, -6, 6}, typeid(S::FallLandDust),
         typeid(U::FallLandDust), None},
        {"ShrineMagic_01", ParticleEffect::ShrineMagic_01, 0, -1, 250, 250, {40, 60}, {6, 8}, {8, 12},
         {-0.2f, 0.2f}, false, 0, {-3, 3}, White, {32, 96}, Heading::Up, NoAngles, {-127, 105, -100, -100},
         typeid(S::ShrineMagic_01), typeid(U::ShrineMagic_01), None},
        {"ShrineKanji_01", ParticleEffect::ShrineKanji_01, 0, -1, 20, 20, {0.25f, 1}, {8, 10}, {24, 32}, Fixed0,
         false, 0, Fixed0, {1, 1, 1, 1.2f}, {32, 96}, Heading::Up, NoAngles, {-114, 86, -100, -100},
         typeid(S::ShrineKanji_01), typeid(U::ShrineKanji_01), None},
        {"ShrineSealShatter", ParticleEffect::ShrineSealShatter, 0, 0.1f, 10, 10, {320, 320}, {10, 20}, {100, 100},
         {-3, 3}, true, 0, Fixed0, {1, 1, 1, 0.9f}, {64, 64}, Heading::AwayFromSpot, NoAngles,
         {-75, 75, -75, 75, 75, 75}, typeid(S::ShrineSealShatter), typeid(U::ShrineSealShatter), None},
    };
    return cases;
}

// The strategy's class; void for none.
template <class Strategy>
std::type_index typeOf(const Strategy* strategy)
{
    // Dereferencing gives the class of the object itself rather than the base class of the
    // pointer. The null test must come first, since typeid on a dereferenced null pointer throws.
    return strategy ? std::type_index(typeid(*strategy)) : None;
}

// Compares the two limits themselves, so a range that is merely narrower than expected fails too;
// expectWithin below is for single values.
void expectRange(const FloatRange& actual, const FloatRange& expected, const char* what)
{
    EXPECT_NEAR(actual.min, expected.min, Tolerance) << what;
    EXPECT_NEAR(actual.max, expected.max, Tolerance) << what;
}

void expectWithin(float value, const FloatRange& range, const char* what)
{
    EXPECT_GE(value, range.min - Tolerance) << what;
    EXPECT_LE(value, range.max + Tolerance) << what;
}

float angleOf(const Vec2& direction)
{
    // The result lies between -pi and pi, so callers that compare it with a range crossing pi must
    // shift it first, as angleFrom does.
    return std::atan2(direction.y, direction.x);
}

// The angle brought into [from, from + 2 pi).
float angleFrom(float angle, float from)
{
    // With from = 7 pi / 8 = 2.749, an angle of -3 becomes 3.283, which can then be compared with
    // a range that ends at 9 pi / 8 = 3.534.
    while (angle < from) {
        angle += 2 * Pi;
    }
    while (angle >= from + 2 * Pi) {
        angle -= 2 * Pi;
    }
    return angle;
}

void expectHeading(const PresetCase& row, const Particle& particle)
{
    const Vec2 d = particle.direction;
    // Measured from Origin, so this check fits only emitters whose template stands there.
    const Vec2 offset = particle.position - Origin;
    switch (row.heading) {
    case Heading::Template:
        EXPECT_NEAR(d.x, 1.0f, Tolerance);
        EXPECT_NEAR(d.y, 0.0f, Tolerance);
        break;
    case Heading::Up:
    case Heading::Down:
        EXPECT_NEAR(d.x, 0.0f, Tolerance);
        EXPECT_NEAR(d.y, row.heading == Heading::Up ? 1.0f : -1.0f, Tolerance);
        break;
    case Heading::Petals:
        // 247.5 degrees is 4.31969 radians, which points down and slightly left: about (-0.383,
        // -0.924).
        EXPECT_NEAR(d.x, std::cos(4.31969f), Tolerance);
        EXPECT_NEAR(d.y, std::sin(4.31969f), Tolerance);
        break;
    case Heading::InAngles:
        EXPECT_NEAR(d.length(), 1.0f, Tolerance);
        // The rocket sparks fly on both sides of pi, where atan2 jumps to -pi, so the angle is
        // unwrapped before the comparison. Starting a tolerance below the minimum matters as well:
        // an angle a hair under it would otherwise be moved up by a full turn and fail by almost 2
        // pi.
        expectWithin(angleFrom(angleOf(d), row.angles.min - Tolerance), row.angles, "flight angle");
        break;
    case Heading::AnyUnit:
        EXPECT_NEAR(d.length(), 1.0f, Tolerance);
        break;
    case Heading::Zero:
        // Compared exactly, since a direction that was never set from a velocity has no rounding
        // in it.
        EXPECT_EQ(d.x, 0.0f);
        EXPECT_EQ(d.y, 0.0f);
        break;
    case Heading::AwayFromSpot: {
        // Recomputed from where the particle stands, so it holds only straight after spawning. A
        // seal shard at offset (75, 0) must fly along (1, 0).
        const Vec2 away = offset.normalized();
        EXPECT_NEAR(d.x, away.x, Tolerance);
        EXPECT_NEAR(d.y, away.y, Tolerance);
        break;
    }
    }
}

class ParticlePresetsTest : public ::testing::TestWithParam<PresetCase> {};

TEST_P(ParticlePresetsTest, MakesItsEmitterAndSpawnsWithinItsRanges)
{
    const PresetCase& row = GetParam();
    // Must come before the emitter is made, because some constructors already draw from the
    // generator to choose their capacity.
    platform::crt::srand(1);
    const std::string texture = "Resources/Particles/Bubble_02.png";
    ParticleEmitter emitter(row.effect, testsupport::whiteTemplate(Origin), 3.0f, texture, row.ownerSlot);

    EXPECT_NEAR(emitter.duration, row.duration, Tolerance);
    EXPECT_EQ(emitter.capacity, row.capacity);
    // The pool has its full length from the start; liveCount, not the pool's size, tells how many
    // of its entries are in use.
    EXPECT_EQ(emitter.pool.size(), static_cast<std::size_t>(row.capacity));
    expectRange(emitter.rate, row.rate, "rate");
    expectRange(emitter.lifetime, row.lifetime, "lifetime");
    // The kept size depends on which tests ran earlier in the process, so only the ratio 2 / 0.25
    // = 8 is fixed. A kept size of 64 gives 16 and 128, and a size of 0 passes as well. The row's
    // own size is not used for this effect.
    if (row.effect == ParticleEffect::DestructibleTileDust) {
        // A quarter to twice the tile size kept from the first map a dust effect met in this run.
        EXPECT_EQ(emitter.size.max, 8.0f * emitter.size.min);
    } else {
        expectRange(emitter.size, row.size, "size");
    }
    expectRange(emitter.angularVelocity, row.spin, "spin");
    if (!row.facesFlight) {
        expectRange(emitter.rotation, row.rotation, "rotation");
    }
    EXPECT_EQ(typeOf(emitter.spawner.get()), row.spawner);
    EXPECT_EQ(typeOf(emitter.particleUpdater.get()), row.updater);
    EXPECT_EQ(typeOf(emitter.emitterUpdater.get()), row.emitterUpdater);
    // The tile presets receive 8 in the owner slot as a tile id. Keeping it would tie the debris
    // to whichever object has id 8.
    EXPECT_EQ(emitter.ownerId, 0u);
    ASSERT_TRUE(emitter.mesh);

    testsupport::spawnFullPool(emitter);
    // Stops the test on a wrong count, before the loop relies on it. Rows that spawn nothing skip
    // the loop and have just their emitter checked.
    ASSERT_EQ(emitter.liveCount, row.spawned);
    for (int i = 0; i < emitter.liveCount; ++i) {
        SCOPED_TRACE("particle " + std::to_string(i));
        const Particle& particle = emitter.pool[static_cast<std::size_t>(i)];
        EXPECT_TRUE(particle.alive);
        EXPECT_EQ(particle.age, 0.0f);
        expectWithin(particle.lifetime, row.lifetime, "lifetime");
        // Reads the emitter's range instead of the row's, because the dust row holds no usable
        // size.
        expectWithin(particle.size.x, emitter.size, "size");
        EXPECT_EQ(particle.size.x, particle.size.y);
        expectWithin(particle.angularVelocity, row.spin, "spin");
        if (row.facesFlight) {
            // Neither side is wrapped, so a rotation that is a full turn off fails. With the music
            // note's offset of -pi / 2, a note flying straight up (pi / 2) has rotation 0 and
            // stands upright.
            EXPECT_NEAR(particle.rotation, angleOf(particle.direction) + row.faceOffset, Tolerance);
        } else {
            expectWithin(particle.rotation, row.rotation, "rotation");
        }
        EXPECT_NEAR(particle.color.r, row.color.r, Tolerance);
        EXPECT_NEAR(particle.color.g, row.color.g, Tolerance);
        EXPECT_NEAR(particle.color.b, row.color.b, Tolerance);
        EXPECT_NEAR(particle.color.a, row.color.a, Tolerance);
        expectWithin(particle.speed, row.speed, "speed");
        expectHeading(row, particle);
        const Vec2 offset = particle.position - Origin;
        expectWithin(offset.x, {row.region.minX, row.region.maxX}, "x offset");
        expectWithin(offset.y, {row.region.minY, row.region.maxY}, "y offset");
        // Cuts off the corners of the box: (60, 60) is inside -64 to 64 on both axes but 84.9
        // away, outside a radius of 64.
        expectWithin(offset.length(), {row.region.minRadius, row.region.maxRadius}, "distance");
    }
}

// The row's name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(EveryEffect, ParticlePresetsTest, ::testing::ValuesIn(presetCases()),
                         [](const ::testing::TestParamInfo<PresetCase>& info) { return std::string(info.param.name); });

TEST(ParticlePresetsCoverageTest, TheTableHasEveryEffectOnce)
{
    // Indexed by the effect's number, which is taken to run from 0 to ParticleEffectCount - 1. A
    // missing preset leaves a 0 and a repeated one leaves a 2, so both fail below.
    std::vector<int> seen(ParticleEffectCount, 0);
    for (const PresetCase& row : presetCases()) {
        ++seen[static_cast<std::size_t>(row.effect)];
    }
    for (int id = 0; id < ParticleEffectCount; ++id) {
        EXPECT_EQ(seen[static_cast<std::size_t>(id)], 1) << "effect " << id;
    }
}

} // namespace
} // namespace DEVizedu2

namespace DEVizedu2 {
namespace {

// Presets that read their owner or the tile map when they are made.
class ParticlePresetsWorldTest : public ::testing::Test {
protected:
    // Runs after the members are constructed, so numbers drawn while the world is set up do not
    // shift the sequence 41, 18467, 6334 that the expected capacities rest on.
    void SetUp() override { platform::crt::srand(1); }

    // The emitter takes ownership of both updaters, so callers pass them fresh from new and keep a
    // pointer only for comparing.
    ParticleEmitter make(ParticleEffect effect, unsigned ownerSlot, Vec2 position = Origin,
                         ParticleEmitter::ParticleUpdater* updater = nullptr,
                         ParticleEmitter::ParticleEmitterUpdater* emitterUpdater = nullptr)
    {
        // The braces construct the emitter directly in the caller's object, with no copy or move
        // of its pool and strategies.
        return {effect, testsupport::whiteTemplate(position), 0.0f, "Resources/Particles/Drop_01.png", ownerSlot,
                updater, emitterUpdater};
    }

    testsupport::PhysicsWorld world;
};

TEST_F(ParticlePresetsWorldTest, ASplashGrowsWithTheSpeedOfTheFallAndStaysWhereItStarted)
{
    // d = 1024 / 512 = 2: 2 x (8 + 41 % 5) drops.
    GameObject& diver = testsupport::addOwner(Origin, {0.0f, -1024.0f});
    auto* updater = new ParticleUpdaters::WaterSplash(ParticleUpdaters::FaceVelocity(Pi / 2));
    // An emitter updater is passed on purpose: this preset keeps the caller's particle updater but
    // must end up without an emitter updater.
    ParticleEmitter splash = make(ParticleEffect::WaterSplash, diver.id, Origin, updater,
                                  new ParticleEmitterUpdaters::WaterSplashBubbles(0.0f));
    EXPECT_EQ(splash.capacity, 18);
    // Duration and rate grow with d as well: 0.1 x 2 = 0.2 s, and 50 x 2 to 100 x 2 drops a
    // second.
    EXPECT_NEAR(splash.duration, 0.2f, 1e-6f);
    EXPECT_NEAR(splash.rate.min, 100.0f, 1e-4f);
    EXPECT_NEAR(splash.rate.max, 200.0f, 1e-4f);
    // The owner serves to read the speed while the emitter is made; the emitter does not stay tied
    // to it.
    EXPECT_EQ(splash.ownerId, 0u);
    EXPECT_EQ(splash.particleUpdater.get(), updater) << "the caller's updater";
    EXPECT_EQ(splash.emitterUpdater, nullptr);
    const auto* spawner = dynamic_cast<const ParticleSpawners::WaterSplash*>(splash.spawner.get());
    ASSERT_NE(spawner, nullptr);
    // Half of the diver's speed of 1024 up to the whole of it.
    EXPECT_NEAR(spawner->speedRange.min, 512.0f, 1e-3f);
    EXPECT_NEAR(spawner->speedRange.max, 1024.0f, 1e-3f);

    // Moved after the emitter was made, so drops that still followed the diver would appear near
    // (0, 0) instead of Origin.
    diver.getComponent<TransformComponent>()->position = {0.0f, 0.0f};
    testsupport::spawnFullPool(splash);
    ASSERT_EQ(splash.liveCount, 18);
    for (int i = 0; i < splash.liveCount; ++i) {
        const Particle& drop = splash.pool[static_cast<std::size_t>(i)];
        EXPECT_NEAR(drop.position.x, Origin.x, 1e-3f);
        EXPECT_GE(drop.position.y, Origin.y + 0.05f - 1e-3f);
        EXPECT_LE(drop.position.y, Origin.y + 16.05f + 1e-3f);
        EXPECT_GE(drop.direction.y, -1e-3f) << "fans upward";
        EXPECT_GE(drop.speed, 512.0f - 1e-3f);
        EXPECT_LE(drop.speed, 1024.0f + 1e-3f);
    }
}

TEST_F(ParticlePresetsWorldTest, ASlowSplashHasAFewDrops)
{
    // d = 0.25: no whole part, so 3 + 18467 % 4 drops at 12.5 to 25 a second for 0.025 s.
    GameObject& wader = testsupport::addOwner(Origin, {0.0f, 128.0f});
    // The wader moves upward while the diver above moves down, yet d is positive in both cases:
    // 128 / 512 = 0.25.
    ParticleEmitter splash = make(ParticleEffect::WaterSplash, wader.id);
    EXPECT_EQ(splash.capacity, 6);
    EXPECT_NEAR(splash.rate.max, 25.0f, 1e-4f);
    // The second frame brings the time to 0.033 s, past the 0.025 s duration. Even at 25 a second
    // that is 0.83 of a drop, so more than one cannot appear.
    splash.update(1.0f / 60.0f);
    splash.update(1.0f / 60.0f);
    EXPECT_FALSE(splash.emitting);
    EXPECT_LE(splash.liveCount, 1);
}

TEST_F(ParticlePresetsWorldTest, SplashPresetsWithoutTheirOwnerMakeNothingAndAreRemoved)
{
    ParticleManager manager;
    // 999 is the id of no object and 0 means no owner; both must lead to the same empty emitter
    // instead of a failed lookup.
    manager.addEmitter(new ParticleEmitter(make(ParticleEffect::WaterSplash, 999)));
    manager.addEmitter(new ParticleEmitter(make(ParticleEffect::WaterSplashBubbles, 999)));
    manager.addEmitter(new ParticleEmitter(make(ParticleEffect::WaterSplash, 0)));
    for (const auto& emitter : manager.emitters) {
        EXPECT_EQ(emitter->rate.max, 0.0f);
        EXPECT_EQ(emitter->duration, 0.0f);
        // The small-splash formula 3 + draw % 4 still runs without an owner, so the pool has at
        // least three places that the zero rate never fills.
        EXPECT_GE(emitter->capacity, 3);
    }
    // With a duration of 0 the first update already ends the emission, and with no live particle
    // the manager drops the emitters in that same call.
    manager.update(1.0f / 60.0f);
    EXPECT_TRUE(manager.emitters.empty());
}

TEST_F(ParticlePresetsWorldTest, SplashBubblesKeepTheirOwnerAndTheCallersUpdaters)
{
    GameObject& diver = testsupport::addOwner(Origin, {0.0f, -1024.0f});
    auto* updater = new ParticleUpdaters::WaterSplashBubbles(ParticleUpdaters::SHM_xAxis({4, 12}, Pi / 2, 8 * Pi),
                                                            Origin.y);
    auto* emitterUpdater = new ParticleEmitterUpdaters::WaterSplashBubbles(Origin.y);
    ParticleEmitter bubbles = make(ParticleEffect::WaterSplashBubbles, diver.id, Origin, updater, emitterUpdater);
    EXPECT_EQ(bubbles.capacity, 40);
    EXPECT_NEAR(bubbles.duration, 1.0f, 1e-6f);
    EXPECT_NEAR(bubbles.rate.min, 40.0f, 1e-4f);
    EXPECT_NEAR(bubbles.rate.max, 80.0f, 1e-4f);
    // Unlike the splash, the bubbles keep their owner's id, so stopEmittersOf can find them by it.
    EXPECT_EQ(bubbles.ownerId, diver.id);
    EXPECT_EQ(bubbles.particleUpdater.get(), updater);
    // Here the emitter updater passed in is kept too, whereas WaterSplash drops it.
    EXPECT_EQ(bubbles.emitterUpdater.get(), emitterUpdater);
}

TEST_F(ParticlePresetsWorldTest, FootstepDustIsKickedAgainstTheWalkersVelocity)
{
    GameObject& walker = testsupport::addOwner(Origin, {300.0f, 400.0f});
    ParticleEmitter dust = make(ParticleEffect::FootStepDust, walker.id);
    EXPECT_EQ(dust.ownerId, 0u) << "the dust stays where it was kicked up";
    testsupport::spawnFullPool(dust);
    ASSERT_EQ(dust.liveCount, 2);
    for (int i = 0; i < 2; ++i) {
        const Particle& puff = dust.pool[static_cast<std::size_t>(i)];
        // The velocity (300, 400) has length 500, so its unit vector is (0.6, 0.8) and the dust
        // flies the opposite way. The speed of 50 is a tenth of the walker's.
        EXPECT_NEAR(puff.direction.x, -0.6f, 1e-5f);
        EXPECT_NEAR(puff.direction.y, -0.8f, 1e-5f);
        EXPECT_NEAR(puff.speed, 50.0f, 1e-3f);
        EXPECT_LE((puff.position - Origin).length(), 16.0f + 1e-3f);
    }

    GameObject& standing = testsupport::addOwner(Origin, {0.0f, 0.0f});
    ParticleEmitter still = make(ParticleEffect::FootStepDust, standing.id);
    testsupport::spawnFullPool(still);
    // A velocity of length 0 has no direction to normalise. Dividing by that length would give
    // NaN, which fails this comparison.
    EXPECT_EQ(still.pool[0].direction.length(), 0.0f);
    EXPECT_EQ(still.pool[0].speed, 0.0f);
}

TEST_F(ParticlePresetsWorldTest, DebrisOfASlopeIsHalvedAndStaysOnTheSolidSide)
{
    // The tile size of 64 sets the area in which debris appears: up to 32 from the centre on each
    // axis.
    world.loadTiles({{"...."}}, {0.0f, 0.0f}, 64);
    // The middle of the square from x 64 to 128 and y -64 to 0.
    const Vec2 centre{96.0f, -32.0f};
    ParticleEmitter block = make(ParticleEffect::DestructibleTileDebris, 8, centre);
    EXPECT_EQ(block.capacity, 40);
    EXPECT_EQ(block.ownerId, 0u);

    // Ids 9 to 12 are the four slopes. Each fills half of its square and so gets half of the full
    // block's 40 pieces.
    for (int tileId = 9; tileId <= 12; ++tileId) {
        SCOPED_TRACE("tile id " + std::to_string(tileId));
        ParticleEmitter slope = make(ParticleEffect::DestructibleTileDebris, static_cast<unsigned>(tileId), centre);
        EXPECT_EQ(slope.capacity, 20);
        testsupport::spawnFullPool(slope);
        ASSERT_EQ(slope.liveCount, 20);
        // The table starts with the first slope, so id 9 reads entry 0 and id 12 reads entry 3.
        const Vec2 diagonal = slopeDiagonals[static_cast<std::size_t>(tileId - 9)];
        for (int i = 0; i < slope.liveCount; ++i) {
            const Vec2 offset = slope.pool[static_cast<std::size_t>(i)].position - centre;
            EXPECT_LE(std::fabs(offset.x), 32.0f + 1e-3f);
            EXPECT_LE(std::fabs(offset.y), 32.0f + 1e-3f);
            // The vector serves as a normal pointing out of the solid half, so a positive product
            // would put the piece in the empty half. Zero is on the diagonal itself.
            EXPECT_LE(diagonal.dot(offset), 1e-3f) << "on the solid side of the diagonal";
        }
    }

    ParticleEmitter dust = make(ParticleEffect::DestructibleTileDust, 10, centre);
    // Half of the four puffs of a full block, by the same rule as the debris.
    EXPECT_EQ(dust.capacity, 2);
}

TEST_F(ParticlePresetsWorldTest, TileDustKeepsTheTileSizeOfTheFirstMapItWasMadeOn)
{
    // The size is kept for the whole run: a run of this test alone starts with it unset.
    world.loadTiles({{"...."}}, {0.0f, 0.0f}, 64);
    ParticleEmitter first = make(ParticleEffect::DestructibleTileDust, 8);
    EXPECT_GT(first.size.min, 0.0f);
    EXPECT_EQ(first.size.max, 8.0f * first.size.min);
    // Only when this test runs alone is it certain that no earlier dust effect has already fixed
    // the size. It is then 64 / 4 = 16 to 64 x 2 = 128.
    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 1) {
        EXPECT_NEAR(first.size.min, 16.0f, 1e-4f);
        EXPECT_NEAR(first.size.max, 128.0f, 1e-4f);
    }

    // A fresh size of 32 would give 8 to 64, so equal ranges below show that the first size was
    // reused.
    world.loadTiles({{"...."}}, {0.0f, 0.0f}, 32);
    ParticleEmitter later = make(ParticleEffect::DestructibleTileDust, 8);
    EXPECT_EQ(later.size.min, first.size.min);
    EXPECT_EQ(later.size.max, first.size.max);
    ParticleEmitter debris = make(ParticleEffect::DestructibleTileDebris, 8);
    const auto* spawner = dynamic_cast<const ParticleSpawners::DestructibleTileDebris*>(debris.spawner.get());
    ASSERT_NE(spawner, nullptr);
    // Half of the current 32, where a size kept from the first map would have given 32.
    EXPECT_NEAR(spawner->box.xRange.max, 16.0f, 1e-4f) << "debris follows the current map";
}

TEST_F(ParticlePresetsWorldTest, AnUnknownEffectEmitsNothingAndIsRemoved)
{
    ParticleManager manager;
    // One past the last effect, so no preset matches it.
    const auto unknown = static_cast<ParticleEffect>(ParticleEffectCount);
    manager.addEmitter(
        new ParticleEmitter(unknown, testsupport::whiteTemplate(), 0.0f, "Resources/Particles/Drop_01.png"));
    // Read before the update, which deletes the emitter.
    EXPECT_EQ(manager.emitters.front()->capacity, 0);
    manager.update(1.0f);
    EXPECT_TRUE(manager.emitters.empty());
}

} // namespace
} // namespace DEVizedu2
