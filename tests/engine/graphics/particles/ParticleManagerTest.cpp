/*
 * Feeds a ParticleManager with emitters built by hand and checks the order it keeps them in, when
 * it drops them, how it stops those of one owner and how it splits a long time step. Each test
 * gives the manager an emitter made with new and keeps a raw pointer or reference to look inside
 * it. The manager holds the emitters in smart pointers and deletes one once it has stopped
 * emitting and has no live particle, so such a pointer is good only while the emitter is still
 * listed.
 */
#include "engine/graphics/particles/ParticleManager.h"

#include <vector>

#include <gtest/gtest.h>

#include "tests/support/HeadlessCore.h"
#include "tests/support/ParticleFixtures.h"

namespace DEVizedu2 {
namespace {

using testsupport::whiteTemplate;

constexpr const char* Texture = "Resources/Particles/Shrine_Seal_Shatter.png";

// Records the time step of every update of its emitter.
class StepRecorder : public ParticleEmitter::ParticleEmitterUpdater {
public:
    explicit StepRecorder(std::vector<float>& steps) : steps(steps) {}
    void update(float dt, ParticleEmitter&) override { steps.push_back(dt); }
    // A reference to the test's own vector, which must outlive the updates that append to it.
    std::vector<float>& steps;
};

// This preset has duration -1, so time alone does not stop it; the caller owns the result until
// addEmitter takes it.
ParticleEmitter* endlessEmitter(float depth, unsigned ownerId = 0)
{
    return new ParticleEmitter(ParticleEffect::WaterBubbles, whiteTemplate(), depth, Texture, ownerId);
}

std::vector<ParticleEmitter*> listed(const ParticleManager& manager)
{
    std::vector<ParticleEmitter*> result;
    for (const auto& emitter : manager.emitters) {
        result.push_back(emitter.get());
    }
    return result;
}

TEST(ParticleManagerTest, EmittersAreKeptInAscendingDepthEqualDepthsInTheOrderAdded)
{
    ParticleManager manager;
    ParticleEmitter* middle = endlessEmitter(5.0f);
    ParticleEmitter* back = endlessEmitter(-2.0f);
    ParticleEmitter* front = endlessEmitter(10.0f);
    ParticleEmitter* secondMiddle = endlessEmitter(5.0f);
    for (ParticleEmitter* emitter : {middle, back, front, secondMiddle}) {
        manager.addEmitter(emitter);
    }
    EXPECT_EQ(listed(manager), (std::vector<ParticleEmitter*>{back, middle, secondMiddle, front}));

    manager.removeAllEmitters();
    EXPECT_TRUE(manager.emitters.empty());
}

TEST(ParticleManagerTest, AShortBurstEmitsItsPoolAndIsDeletedWhenItsLastParticleDies)
{
    // The shrine seal's shatter: 0.1 s at 320 per second into a pool of 10, particles living 10 to 20 s.
    ParticleManager manager;
    manager.addEmitter(new ParticleEmitter(ParticleEffect::ShrineSealShatter, whiteTemplate(), 0.0f, Texture));
    // Dangles once the manager deletes the emitter, so the loop reads it only after seeing that
    // the list is not empty.
    ParticleEmitter& emitter = *manager.emitters.front();

    int mostAlive = 0;
    int updates = 0;
    while (!manager.emitters.empty() && updates < 60 * 30) {
        manager.update(1.0f / 60.0f);
        ++updates;
        if (!manager.emitters.empty()) {
            mostAlive = std::max(mostAlive, emitter.liveCount);
        }
        // Two frames at 320 per second make 10.67 particles due, which the pool caps at 10.
        if (updates == 2) {
            EXPECT_EQ(emitter.liveCount, 10) << "the pool is full after two updates";
        }
        // Six frames come to 0.1 s, where rounding could decide either way; seven come to 0.117 s.
        if (updates == 7) {
            EXPECT_FALSE(emitter.emitting) << "past 0.1 s";
        }
    }
    EXPECT_EQ(mostAlive, 10);
    EXPECT_TRUE(manager.emitters.empty());
    EXPECT_GT(updates, 60 * 10) << "not before the shortest life";
    EXPECT_LE(updates, 60 * 20 + 1);
}

TEST(ParticleManagerTest, AStoppedEmitterSpawnsNoMoreAndGoesInTheUpdateItsLastParticleDies)
{
    ParticleManager manager;
    ParticleEmitter* emitter = endlessEmitter(0.0f);
    emitter->rate = {10.0f, 10.0f};
    emitter->lifetime = {1.0f, 1.0f};
    manager.addEmitter(emitter);
    // 0.25 s at 10 per second is 2.5 particles: two spawn and 0.05 s carries over.
    manager.update(0.25f);
    ASSERT_EQ(emitter->liveCount, 2);

    emitter->emitting = false;
    manager.update(0.5f); // ages 0.75, no new particle for the 0.55 s waiting
    ASSERT_EQ(manager.emitters.size(), 1u);
    EXPECT_EQ(emitter->liveCount, 2);
    // The age reaches 1.25 s, past the lifetime of 1 s, so both particles die and the emitter goes
    // in the same call.
    manager.update(0.5f);
    EXPECT_TRUE(manager.emitters.empty());
}

TEST(ParticleManagerTest, StoppingAnOwnersEmittersLetsThemFinishAndRestartingKeepsOne)
{
    testsupport::HeadlessCore core;
    const unsigned owner = testsupport::addOwner({}).id;
    const unsigned otherOwner = testsupport::addOwner({}).id;
    ParticleManager manager;
    ParticleEmitter* mine = endlessEmitter(0.0f, owner);
    ParticleEmitter* alsoMine = endlessEmitter(1.0f, owner);
    ParticleEmitter* other = endlessEmitter(2.0f, otherOwner);
    ParticleEmitter* ownerless = endlessEmitter(3.0f);
    for (ParticleEmitter* emitter : {mine, alsoMine, other, ownerless}) {
        manager.addEmitter(emitter);
    }

    manager.stopEmittersOf(owner);
    // Emitters without an owner also carry id 0, so a plain comparison of ids would stop them
    // here.
    manager.stopEmittersOf(0);
    EXPECT_FALSE(mine->emitting);
    EXPECT_FALSE(alsoMine->emitting);
    EXPECT_TRUE(other->emitting);
    EXPECT_TRUE(ownerless->emitting) << "id 0 names no object";

    // Set before the update, because a stopped emitter with no live particles is deleted there.
    // The zero step lets no time pass, and mine dangles afterwards.
    alsoMine->emitting = true;
    manager.update(0.0f);
    EXPECT_EQ(listed(manager), (std::vector<ParticleEmitter*>{alsoMine, other, ownerless}))
        << "the stopped one had no particle left";
}

TEST(ParticleManagerTest, FastForwardStepsInFixedFramesTheLastOneShorter)
{
    ParticleManager manager;
    std::vector<float> steps;
    manager.addEmitter(new ParticleEmitter(ParticleEffect::WaterBubbles, whiteTemplate(), 0.0f, Texture, 0, nullptr,
                                           new StepRecorder(steps)));
    manager.fastForward(2.0f);

    // Rounding in the repeated 1/60 s steps can leave a tiny remainder, which takes a 121st step.
    ASSERT_GE(steps.size(), 120u);
    ASSERT_LE(steps.size(), 121u);
    float total = 0.0f;
    for (float step : steps) {
        EXPECT_LE(step, 1.0f / 60.0f);
        total += step;
    }
    EXPECT_EQ(steps.front(), 1.0f / 60.0f);
    EXPECT_NEAR(total, 2.0f, 1e-4f);

    steps.clear();
    // One and a half frames: a full step of 0.01667 s, then the remaining 0.00833 s.
    manager.fastForward(0.025f);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_NEAR(steps[1], 0.025f - 1.0f / 60.0f, 1e-6f);
}

} // namespace
} // namespace DEVizedu2
