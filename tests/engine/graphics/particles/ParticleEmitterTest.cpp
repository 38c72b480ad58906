/*
 * Steps emitters by hand and checks their state without drawing. An update gathers time in
 * spawnAccumulator, turns it into particles while emission is on and the pool has room, then moves
 * and ages the live ones, asks the updater about them and removes the dead. Live particles stay
 * packed at the front of the pool, with liveCount marking their end. Tests of timing use
 * plainEmitter, whose fixed rate and lifetime let the counts be worked out on paper. With an
 * ownerId set, the update also follows that object's transform.
 */
#include "engine/graphics/particles/ParticleEmitter.h"

#include <gtest/gtest.h>

#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/particles/ParticleUpdaters.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"
#include "platform/Random.h"
#include "tests/support/HeadlessCore.h"
#include "tests/support/ParticleFixtures.h"

namespace DEVizedu2 {
namespace {

using testsupport::whiteTemplate;

constexpr const char* BubbleTexture = "Resources/Particles/Bubble_01.png";

// Kills the particles whose green channel is 0; counts its calls.
class KillMarked : public ParticleEmitter::ParticleUpdater {
public:
    bool update(float, ParticleEmitter&, Particle& particle) override
    {
        ++calls;
        // False tells the emitter to remove the particle, true keeps it.
        return particle.color.g != 0.0f;
    }
    int calls = 0;
};

// Sets a flag when destroyed.
class DestructionProbe : public ParticleEmitter::ParticleUpdater {
public:
    explicit DestructionProbe(bool& destroyed) : destroyed(destroyed) {}
    ~DestructionProbe() override { destroyed = true; }
    bool update(float, ParticleEmitter&, Particle&) override { return true; }
    // Refers to the caller's flag, which must therefore outlive the emitter that owns this probe.
    bool& destroyed;
};

// A bubble emitter (no updaters of its own) made plain: a fixed rate, a pool of the given size, particles
// that stay where they are spawned and live the given time.
std::unique_ptr<ParticleEmitter> plainEmitter(float perSecond, int capacity, float life,
                                              ParticleEmitter::ParticleUpdater* updater = nullptr)
{
    auto emitter = std::make_unique<ParticleEmitter>(ParticleEffect::WaterBubbles, whiteTemplate(), 0.0f,
                                                     BubbleTexture, 0, updater, nullptr);
    // Without a spawner a new particle starts at the template's position, which the owner tests
    // rely on.
    emitter->spawner.reset();
    // Both ends of each range are equal, which leaves nothing to chance in the counts.
    emitter->rate = {perSecond, perSecond};
    emitter->lifetime = {life, life};
    emitter->capacity = capacity;
    // The pool must be resized along with capacity, as live particles are counted up to the one
    // and stored in the other. Nothing is lost, since no particle has been spawned yet.
    emitter->pool.assign(static_cast<std::size_t>(capacity), Particle{});
    return emitter;
}

TEST(ParticleEmitterTest, ConstructionTakesTheTemplateTextureAndDefaultShader)
{
    Particle source = whiteTemplate({5.0f, 6.0f});
    source.lifetime = 3.0f;
    // The template's age becomes the emitter's elapsed time, so this emitter starts half a second
    // in.
    source.age = 0.5f;
    ParticleEmitter emitter(ParticleEffect::WaterBubbles, source, 2.5f, BubbleTexture, 7);

    EXPECT_EQ(emitter.depth, 2.5f);
    EXPECT_EQ(emitter.ownerId, 7u);
    EXPECT_TRUE(emitter.emitting);
    EXPECT_EQ(emitter.liveCount, 0);
    EXPECT_EQ(emitter.elapsed, 0.5f);
    EXPECT_EQ(emitter.particleTemplate.position.x, 5.0f);
    ASSERT_TRUE(emitter.texture);
    EXPECT_EQ(emitter.texture->path, BubbleTexture);
    ASSERT_TRUE(emitter.shader);
    EXPECT_EQ(emitter.shader->path, DefaultShaderFile);
    for (const Particle& particle : emitter.pool) {
        EXPECT_FALSE(particle.alive);
    }

    ParticleEmitter missing(ParticleEffect::WaterBubbles, whiteTemplate(), 0.0f, "Resources/Particles/None.png");
    ASSERT_TRUE(missing.texture);
    EXPECT_EQ(missing.texture->path, ErrorTextureFile);
}

TEST(ParticleEmitterTest, RateTenEmitsOneParticlePerTenthOfASecond)
{
    auto emitter = plainEmitter(10.0f, 20, 100.0f);
    // At 0.1 s a particle, 0.35 s gives three and leaves 0.05 s, which the next 0.05 s completes
    // to a fourth.
    emitter->update(0.35f);
    EXPECT_EQ(emitter->liveCount, 3);
    EXPECT_NEAR(emitter->spawnAccumulator, 0.05f, 1e-5f);
    emitter->update(0.05f);
    EXPECT_EQ(emitter->liveCount, 4);
}

TEST(ParticleEmitterTest, FullPoolEmitsNothingThenRefillsInOneBurst)
{
    auto emitter = plainEmitter(10.0f, 2, 0.5f);
    // The two new particles are aged in the update that spawns them, so their ages run 0.2, 0.4
    // and 0.6 over the three updates.
    emitter->update(0.2f);
    EXPECT_EQ(emitter->liveCount, 2);
    emitter->update(0.2f);
    EXPECT_EQ(emitter->liveCount, 2) << "full pool";
    emitter->update(0.2f); // both die at age 0.6; the time waits in the accumulator
    EXPECT_EQ(emitter->liveCount, 0);
    // Spawning comes before ageing, so the third update still found the pool full; its 0.2 s joins
    // the 0.2 s of the second.
    EXPECT_NEAR(emitter->spawnAccumulator, 0.4f, 1e-5f);
    // A step of zero spends the stored time: 0.4 s is enough for four particles, but the pool
    // takes two.
    emitter->update(0.0f);
    EXPECT_EQ(emitter->liveCount, 2) << "burst";
}

TEST(ParticleEmitterTest, TimeWhileNotEmittingBecomesABurstWhenEmissionResumes)
{
    auto emitter = plainEmitter(10.0f, 50, 100.0f);
    emitter->emitting = false;
    for (int i = 0; i < 10; ++i) {
        emitter->update(0.1f);
    }
    EXPECT_EQ(emitter->liveCount, 0);
    emitter->emitting = true;
    // Ten steps of 0.1 s have stored one second, worth ten particles at this rate, and the pool of
    // 50 has room for them all.
    emitter->update(0.0f);
    EXPECT_EQ(emitter->liveCount, 10);
}

TEST(ParticleEmitterTest, TheUpdateThatEndsEmissionStillSpawns)
{
    auto emitter = plainEmitter(10.0f, 20, 100.0f);
    emitter->duration = 0.1f;
    // The step passes the duration of 0.1 s, yet its 0.15 s still yields one particle: the end of
    // emission takes effect after spawning.
    emitter->update(0.15f);
    EXPECT_FALSE(emitter->emitting);
    EXPECT_EQ(emitter->liveCount, 1);
    emitter->update(0.5f);
    EXPECT_EQ(emitter->liveCount, 1);
}

TEST(ParticleEmitterTest, ParticlesMoveAndAgeOnlyWhenTimePasses)
{
    auto emitter = plainEmitter(10.0f, 1, 100.0f);
    // Storing the time for one particle lets a zero step spawn it without moving or ageing it.
    emitter->spawnAccumulator = 0.1f;
    emitter->update(0.0f);
    ASSERT_EQ(emitter->liveCount, 1);
    Particle& particle = emitter->pool[0];
    particle.direction = {0.0f, 1.0f};
    particle.speed = 60.0f;
    particle.angularVelocity = 6.0f;
    emitter->update(0.0f);
    EXPECT_EQ(particle.position.y, 0.0f);
    EXPECT_EQ(particle.age, 0.0f);

    emitter->update(0.5f);
    // At 60 units a second, half a second moves it 30; the rotation gains 6 * 0.5 = 3.
    EXPECT_NEAR(particle.position.y, 30.0f, 1e-4f);
    EXPECT_NEAR(particle.rotation, 3.0f, 1e-5f);
    EXPECT_NEAR(particle.age, 0.5f, 1e-6f);
}

TEST(ParticleEmitterTest, ParticlesWithoutLifetimeNeverExpireOnlyTheirUpdaterKillsThem)
{
    auto* updater = new KillMarked;
    auto emitter = plainEmitter(10.0f, 3, 0.0f, updater);
    emitter->spawnAccumulator = 0.3f;
    emitter->update(0.0f);
    ASSERT_EQ(emitter->liveCount, 3);
    for (int i = 0; i < 100; ++i) {
        emitter->update(1.0f);
    }
    EXPECT_EQ(emitter->liveCount, 3);
    // Without a lifetime the age is not advanced at all, so it is still 0 after a hundred seconds.
    EXPECT_EQ(emitter->pool[0].age, 0.0f);

    emitter->pool[1].color.g = 0.0f;
    // The pool is still full when this update tries to spawn, so the freed slot is not refilled
    // before the next update, despite all the time stored.
    emitter->update(1.0f);
    EXPECT_EQ(emitter->liveCount, 2);
}

TEST(ParticleEmitterTest, ADeadParticleIsReplacedByTheLastOneWhichIsUpdatedInTheSamePass)
{
    // The emitter owns the updater; the plain pointer is kept to read its calls and is good only
    // while the emitter lives.
    auto* updater = new KillMarked;
    auto emitter = plainEmitter(10.0f, 3, 0.0f, updater);
    emitter->spawnAccumulator = 0.3f;
    emitter->update(0.0f);
    ASSERT_EQ(emitter->liveCount, 3);
    for (int i = 0; i < 3; ++i) {
        // The red channel numbers the particles 0, 1 and 2, so that moves between slots can be
        // seen; green is left to mark the one to kill.
        emitter->pool[static_cast<std::size_t>(i)].color.r = static_cast<float>(i);
    }
    emitter->pool[0].color.g = 0.0f;

    // The spawning update may have called the updater too, so the count starts afresh.
    updater->calls = 0;
    // Slot 0 dies, particle 2 moves into it and is checked there, then slot 1 follows: three calls
    // in all. The loop must not step past a slot it has just refilled, or the moved particle would
    // miss this update.
    emitter->update(0.1f);

    EXPECT_EQ(updater->calls, 3) << "the particle moved into slot 0 is updated in the same pass";
    ASSERT_EQ(emitter->liveCount, 2);
    EXPECT_EQ(emitter->pool[0].color.r, 2.0f);
    EXPECT_EQ(emitter->pool[1].color.r, 1.0f);
    EXPECT_FALSE(emitter->pool[2].alive);
}

TEST(ParticleEmitterTest, ForcesReachEveryLiveParticle)
{
    auto emitter = plainEmitter(10.0f, 3, 0.0f);
    // Time for two particles leaves the third slot dead, to show that forces skip it.
    emitter->spawnAccumulator = 0.2f;
    emitter->update(0.0f);
    ASSERT_EQ(emitter->liveCount, 2);
    emitter->pool[0].position = {10.0f, 0.0f};
    emitter->pool[1].position = {0.0f, 0.0005f}; // on the template position: the offset is not made unit

    // The push adds 60 / 60 = 1 along the offset from the template position. The second particle's
    // offset is only 0.0005 long and is used as it is, so its speed becomes 0.0005.
    emitter->pushOutward(60.0f, 1.0f / 60.0f);
    EXPECT_NEAR(emitter->pool[0].speed, 1.0f, 1e-6f);
    EXPECT_NEAR(emitter->pool[0].direction.x, 1.0f, 1e-6f);
    EXPECT_NEAR(emitter->pool[1].speed, 0.0005f, 1e-7f);

    // This adds 120 * 0.5 = 60 along negative y, beside which the second particle's earlier 0.0005
    // hardly counts.
    emitter->applyForce({0.0f, -1.0f}, 120.0f, 0.5f);
    EXPECT_NEAR(emitter->pool[1].direction.y, -1.0f, 1e-3f);
    EXPECT_NEAR(emitter->pool[1].speed, 60.0f, 1e-2f);
    EXPECT_EQ(emitter->pool[2].speed, 0.0f) << "not alive";
}

TEST(ParticleEmitterTest, UpdatersAreOwnedAndAReplacedOneIsDeleted)
{
    bool kept = false;
    {
        // The water presets keep the caller's particle updater.
        ParticleEmitter emitter(ParticleEffect::WaterBubbles, whiteTemplate(), 0.0f, BubbleTexture, 0,
                                new DestructionProbe(kept), nullptr);
        EXPECT_NE(dynamic_cast<DestructionProbe*>(emitter.particleUpdater.get()), nullptr);
        EXPECT_FALSE(kept);
    }
    EXPECT_TRUE(kept) << "deleted with the emitter";

    // Declared before the emitter, so the flag is still there when the probe writes to it.
    bool replaced = false;
    ParticleEmitter grave(ParticleEffect::GraveIdle, whiteTemplate(), 0.0f, BubbleTexture, 0,
                          new DestructionProbe(replaced), nullptr);
    EXPECT_TRUE(replaced) << "the preset's updater took its place";

    bool inner = false;
    delete new ParticleUpdaters::WaterBubbles(new DestructionProbe(inner));
    EXPECT_TRUE(inner) << "a composite owns its part";
}

// Sets up the headless core for tests whose emitter finds its owner by id.
class ParticleEmitterOwnerTest : public ::testing::Test {
protected:
    testsupport::HeadlessCore core;
};

TEST_F(ParticleEmitterOwnerTest, TheTemplateFollowsTheOwner)
{
    GameObject& owner = testsupport::addOwner({100.0f, 50.0f}, {3.0f, 4.0f});
    owner.getComponent<TransformComponent>()->rotation = 0.25f;
    auto emitter = plainEmitter(10.0f, 5, 100.0f);
    emitter->ownerId = owner.id;

    // The template is moved to the owner before spawning, so even the first particle starts at x
    // 100.
    emitter->update(0.1f);
    EXPECT_EQ(emitter->particleTemplate.position.x, 100.0f);
    EXPECT_EQ(emitter->particleTemplate.position.y, 50.0f);
    EXPECT_EQ(emitter->ownerTransform, owner.getComponent<TransformComponent>());
    ASSERT_NE(emitter->ownerKinematics, nullptr);
    EXPECT_EQ(emitter->liveCount, 1);
    EXPECT_EQ(emitter->pool[0].position.x, 100.0f);

    owner.getComponent<TransformComponent>()->position = {-20.0f, 0.0f};
    emitter->update(0.1f);
    EXPECT_EQ(emitter->pool[1].position.x, -20.0f);
    EXPECT_EQ(emitter->pool[0].position.x, 100.0f) << "emitted particles stay where they are";
}

TEST_F(ParticleEmitterOwnerTest, AnOwnerThatIsGoneStopsEmissionAndItsParticlesLiveOn)
{
    GameObject& owner = testsupport::addOwner({0.0f, 0.0f});
    auto emitter = plainEmitter(10.0f, 5, 1.0f);
    emitter->ownerId = owner.id;
    emitter->update(0.2f);
    ASSERT_EQ(emitter->liveCount, 2);

    // The emitter still holds pointers to the owner's components from the last update, so the next
    // one must notice the loss and clear them before reading through them.
    delete &owner;
    emitter->update(0.3f);
    EXPECT_FALSE(emitter->emitting);
    EXPECT_EQ(emitter->ownerTransform, nullptr);
    EXPECT_EQ(emitter->ownerKinematics, nullptr);
    // The 0.3 s would have been worth three more particles; unlike the end of a duration, a lost
    // owner stops emission before spawning.
    EXPECT_EQ(emitter->liveCount, 2);
    // The particles reach age 0.2 + 0.3 + 1.0 = 1.5, past their lifetime of 1, and expire with
    // emission off.
    emitter->update(1.0f);
    EXPECT_EQ(emitter->liveCount, 0);
}

} // namespace
} // namespace DEVizedu2
