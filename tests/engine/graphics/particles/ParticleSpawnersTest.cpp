/*
 * Spawns particles from known random draws or with known owners and checks where they land and
 * which way they head. The shape tests call a spawner directly on a particle made from the
 * emitter's template; the ring, spark and fuse tests let an emitter fill its pool and then read
 * the live part of it. The random generator is shared state, so it is seeded ahead of the code
 * whose draws are predicted. Tests with an owner run inside a headless core, as the emitter is
 * handed just the owner's id.
 */
#include "engine/graphics/particles/ParticleSpawners.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/graphics/GraphicsComponent.h"
#include "engine/objects/GameObject.h"
#include "platform/Random.h"
#include "tests/support/HeadlessCore.h"
#include "tests/support/ParticleFixtures.h"

namespace DEVizedu2 {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// The generator's first draws after a fresh start, as fractions of 32767.
const float U1 = 41.0f / 32767.0f;
const float U2 = 18467.0f / 32767.0f;
const float U3 = 6334.0f / 32767.0f;

// A particle made from the template of an emitter of the effect, before any spawner moved it.
Particle freshParticle(const ParticleEmitter& emitter)
{
    Particle particle;
    particle.init(emitter.particleTemplate, 1.0f);
    return particle;
}

TEST(ParticleSpawnersTest, SlopeDiagonalsPointIntoTheOpenHalfOfEachSlope)
{
    const float h = std::sqrt(0.5f);
    // With y pointing up these are up-right, up-left, down-right and down-left, each of length 1
    // since 0.5 + 0.5 = 1. The table is read by index, so the order counts as much as the values.
    const Vec2 expected[] = {{h, h}, {-h, h}, {h, -h}, {-h, -h}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(slopeDiagonals[static_cast<std::size_t>(i)].x, expected[i].x, 1e-6f) << i;
        EXPECT_NEAR(slopeDiagonals[static_cast<std::size_t>(i)].y, expected[i].y, 1e-6f) << i;
    }
}

TEST(ParticleSpawnersTest, ShapesDrawInTheirOrder)
{
    // The template stands off the origin, so a spawner that overwrote the position instead of
    // adding its offset would show.
    ParticleEmitter emitter(ParticleEffect::WaterBubbles, testsupport::whiteTemplate({10.0f, 20.0f}), 0.0f,
                            "Resources/Particles/Bubble_01.png");

    // The disc: u first, then the angle; only y is scaled by u.
    platform::crt::srand(1);
    Particle inDisc = freshParticle(emitter);
    // The second draw gives an angle of about 202.9 degrees, so x is 10 - 46.06 = -36.06, while
    // the first draw squeezes y to 20 - 19.45 x 0.00125 = 19.976.
    ParticleSpawners::CircleInterior(50.0f).spawn(emitter, inDisc);
    EXPECT_NEAR(inDisc.position.x, 10.0f + 50.0f * std::cos(U2 * 2 * Pi), 1e-3f);
    EXPECT_NEAR(inDisc.position.y, 20.0f + 50.0f * std::sin(U2 * 2 * Pi) * U1, 1e-3f);

    // Each shape starts from a new seed, so its first draw is U1 again however many draws the
    // shape before it took.
    platform::crt::srand(1);
    Particle onCircle = freshParticle(emitter);
    ParticleSpawners::CircleCircumference(50.0f).spawn(emitter, onCircle);
    EXPECT_NEAR(onCircle.position.x, 10.0f + 50.0f * std::cos(U1 * 2 * Pi), 1e-3f);
    EXPECT_NEAR(onCircle.position.y, 20.0f + 50.0f * std::sin(U1 * 2 * Pi), 1e-3f);

    platform::crt::srand(1);
    Particle onLine = freshParticle(emitter);
    ParticleSpawners::LineSegment(Pi / 6, 1000.0f).spawn(emitter, onLine);
    EXPECT_NEAR(onLine.position.x, 10.0f + std::cos(Pi / 6) * U1 * 1000.0f, 1e-3f);
    EXPECT_NEAR(onLine.position.y, 20.0f + std::sin(Pi / 6) * U1 * 1000.0f, 1e-3f);

    platform::crt::srand(1);
    Particle inBox = freshParticle(emitter);
    ParticleSpawners::Box({-10, 10}, {5, 5}).spawn(emitter, inBox);
    EXPECT_NEAR(inBox.position.x, 10.0f - 10.0f + U1 * 20.0f, 1e-4f);
    EXPECT_EQ(inBox.position.y, 25.0f) << "a range of one value draws nothing";
    // Getting the second value of the sequence here shows that x took one draw and y none; an
    // extra draw would shift all that follow.
    EXPECT_EQ(platform::crt::rand(), 18467);
}

TEST(ParticleSpawnersTest, ARingSendsParticlesOutwardInTurn)
{
    // Seeded before the emitter exists, because the ring's start angle has to be the first draw
    // after the seed.
    platform::crt::srand(1);
    ParticleEmitter emitter(ParticleEffect::ShrineSealShatter, testsupport::whiteTemplate(), 0.0f,
                            "Resources/Particles/Shrine_Seal_Shatter.png");
    testsupport::spawnFullPool(emitter);
    ASSERT_EQ(emitter.liveCount, 10);
    const float start = U1 * 2 * Pi;
    for (int i = 0; i < 10; ++i) {
        const Particle& shard = emitter.pool[static_cast<std::size_t>(i)];
        // Ten shards share the full turn, so neighbours are 36 degrees apart and the pool index
        // gives the place in the ring: shard 3 heads for the start angle plus 108 degrees.
        const float angle = start + static_cast<float>(i) * 2 * Pi / 10;
        EXPECT_NEAR(shard.direction.x, std::cos(angle), 1e-4f) << i;
        EXPECT_NEAR(shard.direction.y, std::sin(angle), 1e-4f) << i;
        EXPECT_NEAR(shard.position.x, 75.0f * std::cos(angle), 1e-2f) << i;
    }
}

class ParticleSpawnersOwnerTest : public ::testing::Test {
protected:
    // A template-following emitter of the effect owned by a fresh object moving at the velocity; the
    // object's sprite is mirrored when asked.
    ParticleEmitter ownedEmitter(ParticleEffect effect, Vec2 velocity, bool mirrored)
    {
        GameObject& owner = testsupport::addOwner({0.0f, 0.0f}, velocity);
        auto* sprite = new GraphicsComponent;
        sprite->flipX = mirrored;
        owner.addComponent(sprite);
        return {effect, testsupport::whiteTemplate(), 0.0f, "Resources/Particles/Bubble_01.png", owner.id};
    }

    testsupport::HeadlessCore core;
};

// Gives the direction's angle, raised by full turns until it is at least from, so that a range
// across the jump of atan2 at pi needs one comparison. With from at 7 pi / 8, a direction at -15
// pi / 16 becomes 17 pi / 16. It never subtracts a turn, so from must not lie below -pi.
float angleFrom(Vec2 direction, float from)
{
    float angle = std::atan2(direction.y, direction.x);
    while (angle < from) {
        angle += 2 * Pi;
    }
    return angle;
}

TEST_F(ParticleSpawnersOwnerTest, RocketSparksFlyOutBehindTheRocket)
{
    struct Case {
        bool mirrored;
        float from, to;
    };
    for (const Case& c : {Case{false, 7 * Pi / 8, 9 * Pi / 8}, Case{true, -Pi / 8, Pi / 8}}) {
        SCOPED_TRACE(c.mirrored ? "mirrored" : "plain");
        ParticleEmitter sparks = ownedEmitter(ParticleEffect::RocketSpark, {}, c.mirrored);
        testsupport::spawnFullPool(sparks);
        ASSERT_EQ(sparks.liveCount, 50);
        for (int i = 0; i < sparks.liveCount; ++i) {
            // This covers the lower bound too: a direction short of it gains a full turn and then
            // exceeds the upper one, as -pi / 4 becomes 7 pi / 4 in the mirrored case.
            const float angle = angleFrom(sparks.pool[static_cast<std::size_t>(i)].direction, c.from - 1e-4f);
            EXPECT_LE(angle, c.to + 1e-4f);
        }
    }
}

TEST_F(ParticleSpawnersOwnerTest, FuseParticlesRiseOnTheSideAwayFromTheMotion)
{
    struct Case {
        ParticleEffect effect;
        Vec2 velocity;
        Vec2 offset;
        float from, to;
    };
    // Motion to the right puts the fuse on the left; standing still, the last case, counts like
    // motion to the left. Smoke spreads pi / 8 to either side of the horizontal, sparks twice
    // that.
    const Case cases[] = {
        {ParticleEffect::BombFuseSmoke, {100, 0}, {-22, 20}, 7 * Pi / 8, 9 * Pi / 8},
        {ParticleEffect::BombFuseSmoke, {-100, 0}, {22, 20}, -Pi / 8, Pi / 8},
        {ParticleEffect::BombFuseSpark, {100, 0}, {-22, 20}, 3 * Pi / 4, 5 * Pi / 4},
        {ParticleEffect::BombFuseSpark, {0, 0}, {22, 20}, -Pi / 4, Pi / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.effect) << " moving " << c.velocity.x);
        ParticleEmitter fuse = ownedEmitter(c.effect, c.velocity, false);
        testsupport::spawnFullPool(fuse);
        ASSERT_GT(fuse.liveCount, 0);
        for (int i = 0; i < fuse.liveCount; ++i) {
            const Particle& particle = fuse.pool[static_cast<std::size_t>(i)];
            EXPECT_EQ(particle.position.x, c.offset.x);
            EXPECT_EQ(particle.position.y, c.offset.y);
            EXPECT_LE(angleFrom(particle.direction, c.from - 1e-4f), c.to + 1e-4f);
        }
    }
}

TEST_F(ParticleSpawnersOwnerTest, WithoutAnOwnersBodySparksAndFuseTakeTheirPlainSide)
{
    // The spawners reach the owner through its body: none, and the sprite and motion are unknown.
    for (bool hasOwner : {true, false}) {
        SCOPED_TRACE(hasOwner ? "owner without body" : "no owner");
        unsigned ownerId = 0;
        if (hasOwner) {
            GameObject& owner = testsupport::addOwner({0.0f, 0.0f}, {}, false);
            auto* sprite = new GraphicsComponent;
            // Mirrored on purpose: if the spawner used the sprite of an owner without a body, the
            // sparks would head right and the check on their direction would fail.
            sprite->flipX = true;
            owner.addComponent(sprite);
            ownerId = owner.id;
        }
        ParticleEmitter sparks(ParticleEffect::RocketSpark, testsupport::whiteTemplate(), 0.0f,
                               "Resources/Particles/Bubble_01.png", ownerId);
        testsupport::spawnFullPool(sparks);
        ASSERT_EQ(sparks.liveCount, 50);
        EXPECT_LT(sparks.pool[0].direction.x, 0.0f) << "not mirrored";

        ParticleEmitter fuse(ParticleEffect::BombFuseSmoke, testsupport::whiteTemplate(), 0.0f,
                             "Resources/Particles/Bubble_01.png", ownerId);
        testsupport::spawnFullPool(fuse);
        ASSERT_GT(fuse.liveCount, 0);
        EXPECT_EQ(fuse.pool[0].position.x, 22.0f) << "not moving right";
    }
}

} // namespace
} // namespace DEVizedu2
