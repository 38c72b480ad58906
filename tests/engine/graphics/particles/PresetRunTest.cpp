// Every preset run in a started headless core the way the game starts it, through the graphics system's
// frames: within three seconds it has spawned, its particles stay sound, an owned emitter follows its owner
// and an endless one is still emitting; once emission is cleared it spawns no more and leaves the particle
// manager on the update its last particle dies, within its longest particle life.

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/graphics/particles/ParticleEmitter.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"
#include "platform/Random.h"
#include "tests/support/ParticlePresetScene.h"
#include "tests/support/PhysicsWorld.h"

namespace DEVizedu2 {
namespace {

using testsupport::PresetStart;

constexpr float FrameTime = 1.0f / 60.0f;
constexpr int RunFrames = 3 * 60;
// The terrain map: 32 x 32 cells of 64 units around the point the preset is shown at.
const Vec2 Place{0.0f, 0.0f};
const Vec2 MapOrigin{-1024.0f, 1024.0f};
constexpr unsigned MapCells = 32;

bool managed(const ParticleManager& manager, const ParticleEmitter* emitter)
{
    return std::any_of(manager.emitters.begin(), manager.emitters.end(),
                       [&](const auto& held) { return held.get() == emitter; });
}

bool finite(Vec2 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The first thing wrong with a live particle of the emitter, or "" when every one is sound.
std::string particleFault(const ParticleEmitter& emitter)
{
    if (emitter.liveCount < 0 || emitter.liveCount > emitter.capacity ||
        emitter.pool.size() != static_cast<std::size_t>(emitter.capacity)) {
        return "live count " + std::to_string(emitter.liveCount) + " of a pool of " +
               std::to_string(emitter.pool.size());
    }
    for (int i = 0; i < emitter.liveCount; ++i) {
        const Particle& p = emitter.pool[static_cast<std::size_t>(i)];
        std::ostringstream fault;
        fault << "particle " << i << ": ";
        if (!p.alive) {
            fault << "live but not marked alive";
        } else if (!finite(p.position) || !finite(p.size) || !finite(p.direction) || !std::isfinite(p.speed) ||
                   !std::isfinite(p.rotation) || !std::isfinite(p.angularVelocity)) {
            fault << "not finite: position (" << p.position.x << ", " << p.position.y << "), size " << p.size.x
                  << ", direction (" << p.direction.x << ", " << p.direction.y << "), speed " << p.speed;
        } else if (!std::isfinite(p.color.r) || !std::isfinite(p.color.g) || !std::isfinite(p.color.b) ||
                   !std::isfinite(p.color.a)) {
            fault << "colour not finite";
        } else if (p.lifetime <= 0.0f || p.age >= p.lifetime) {
            fault << "age " << p.age << " of a lifetime of " << p.lifetime;
        } else {
            continue;
        }
        return fault.str();
    }
    return "";
}

class PresetRunTest : public ::testing::TestWithParam<PresetStart> {
protected:
    void SetUp() override
    {
        world.game().start();
        platform::crt::srand(1);
        testsupport::loadTerrain(world.game().core(), world.folder, MapOrigin, MapCells, MapCells,
                                 testsupport::terrainFor(GetParam(), Place));
    }

    ParticleManager& manager() { return *ParticleManager::current(); }
    void frame() { world.game().step(FrameTime); }

    testsupport::PhysicsWorld world;
};

TEST_P(PresetRunTest, RunsFromItsSpawnPointAndStopsWhenEmissionIsCleared)
{
    const PresetStart& start = GetParam();
    const testsupport::StartedPreset started = testsupport::startPreset(start, Place);
    ParticleEmitter* emitter = started.emitter;
    const bool endless = emitter->duration < 0.0f;
    const float longestLife = emitter->lifetime.max;

    int mostAlive = 0;
    for (int frame = 1; frame <= RunFrames; ++frame) {
        this->frame();
        if (!managed(manager(), emitter)) {
            // A burst whose particles have all died.
            emitter = nullptr;
            break;
        }
        mostAlive = std::max(mostAlive, emitter->liveCount);
        const std::string fault = particleFault(*emitter);
        ASSERT_EQ(fault, "") << "frame " << frame;
        if (emitter->ownerId != 0) {
            ASSERT_NE(started.owner, nullptr);
            const Vec2 owner = started.owner->getComponent<TransformComponent>()->position;
            ASSERT_EQ(emitter->particleTemplate.position.x, owner.x) << "follows its owner, frame " << frame;
            ASSERT_EQ(emitter->particleTemplate.position.y, owner.y) << "follows its owner, frame " << frame;
        }
    }
    EXPECT_GT(mostAlive, 0) << "spawned nothing";
    if (endless) {
        ASSERT_NE(emitter, nullptr);
        EXPECT_TRUE(emitter->emitting) << "an endless effect still emits";
    }

    if (emitter) {
        emitter->emitting = false;
        int alive = emitter->liveCount;
        // Its last particle was born at the latest in the last frame and dies at the end of its life.
        const int deadline = static_cast<int>(std::ceil(longestLife / FrameTime)) + 2;
        int frames = 0;
        while (managed(manager(), emitter)) {
            ASSERT_LE(frames, deadline) << alive << " particles outlive the longest life";
            this->frame();
            ++frames;
            if (managed(manager(), emitter)) {
                ASSERT_TRUE(emitter->hasLiveParticles()) << "kept after its last particle died, frame " << frames;
                ASSERT_LE(emitter->liveCount, alive) << "spawned after emission was cleared, frame " << frames;
                ASSERT_EQ(particleFault(*emitter), "") << "frame " << frames << " after the stop";
                alive = emitter->liveCount;
            }
        }
    }

    // Emitters it started (a note's pop) are bursts that end within their own lifetime as well.
    float remaining = 0.0f;
    for (const auto& other : manager().emitters) {
        remaining = std::max(remaining, std::max(other->duration, 0.0f) + other->lifetime.max);
    }
    const int deadline = static_cast<int>(std::ceil(remaining / FrameTime)) + 2;
    for (int frames = 0; frames <= deadline && !manager().emitters.empty(); ++frames) {
        this->frame();
    }
    EXPECT_TRUE(manager().emitters.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryEffect, PresetRunTest, ::testing::ValuesIn(testsupport::presetStarts()),
                         [](const ::testing::TestParamInfo<PresetStart>& info) {
                             return std::string(info.param.name);
                         });

TEST(PresetRunCoverageTest, EveryEffectIsStartedOnce)
{
    std::vector<int> seen(ParticleEffectCount, 0);
    for (const PresetStart& start : testsupport::presetStarts()) {
        ++seen[static_cast<std::size_t>(start.effect)];
    }
    for (int id = 0; id < ParticleEffectCount; ++id) {
        EXPECT_EQ(seen[static_cast<std::size_t>(id)], 1) << "effect " << id;
    }
}

} // namespace
} // namespace DEVizedu2
