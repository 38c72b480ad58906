/*
 * Checks the sounds and particles that go with walking, landing and hitting the instrument. Test
 * sounds are put into the player's shared resources, so a test learns from isPlaying whether an
 * effect was triggered. The emitter list of the graphics system is emptied just before the action
 * under test, and what it holds afterwards is compared with the player's transform.
 */
#include "game/player/hero/ZarkinEffects.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Core.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/objects/TransformComponent.h"
#include "engine/sound/Sound.h"
#include "game/player/ghosts/GhostUse.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "tests/support/PlayerWorld.h"

namespace {

using DEVizedu2::ParticleEffect;
using DEVizedu2::ParticleEmitter;
using Machine = ZarkinVask::ZarkinStateMachine;
using testsupport::HandDrivenPlayer;
using ZarkinVask::Zarkin;

std::list<std::unique_ptr<ParticleEmitter>>& emitters()
{
    return DEVizedu2::Core::system<DEVizedu2::GraphicsSystem>()->particles.emitters;
}

// The interval between steps is measured in updates, with the footstep sound as the signal.
TEST(ZarkinEffectsTest, AWalkerStepsEveryQuarterSecondWithTwoPuffsOfDust)
{
    HandDrivenPlayer bench;
    Zarkin& player = bench.zarkin();
    const auto footstep = bench.world.testSound("footstep");
    Zarkin::resources.footstepSound = footstep;
    bench.keys.hold(Zarkin::controls.right);
    bench.update();
    ASSERT_EQ(bench.state(), Machine::Moving);

    // The step timer is the program's: wait for one step, then count the updates to the next.
    const auto stepTaken = [&] {
        // Stopping the sound after the query makes each call answer for the time since the last
        // one; otherwise a single step would be counted again and again.
        const bool taken = footstep->isPlaying();
        footstep->stop();
        return taken;
    };
    // The limit of 30 updates keeps the test from hanging if no step ever comes.
    for (int i = 0; i < 30 && !stepTaken(); ++i) {
        bench.update();
    }
    // Removes the dust of the first step, so the two emitters checked later belong to the second.
    emitters().clear();
    int updates = 0;
    do {
        bench.update();
        ++updates;
    } while (!stepTaken() && updates < 30);
    // At 60 updates a second, 13 of them make 0.217 s, still short of 0.23, and 14 make 0.233 s.
    EXPECT_EQ(updates, 14); // the first update past 0.23 s
    EXPECT_GE(footstep->frequency, 0.7f);
    EXPECT_LE(footstep->frequency, 1.0f);

    ASSERT_EQ(emitters().size(), 2u);
    const auto* transform = player.getComponent<DEVizedu2::TransformComponent>();
    const ParticleEmitter& behind = *emitters().front();
    const ParticleEmitter& front = *emitters().back();
    EXPECT_FLOAT_EQ(behind.depth, transform->zOrder - 0.01f);
    EXPECT_FLOAT_EQ(front.depth, transform->zOrder + 0.01f);
    for (const ParticleEmitter* dust : {&behind, &front}) {
        // Under the feet: a quarter of the height below the position, turned with the sprite's lean.
        const float angle = transform->rotation + 1.5707964f;
        // For an upright sprite the angle is pi / 2, so the cosine is 0, the sine is 1 and the
        // dust lies 50 straight below the position.
        EXPECT_NEAR(dust->particleTemplate.position.x, transform->position.x - std::cos(angle) * 50.0f, 1e-2f);
        EXPECT_NEAR(dust->particleTemplate.position.y, transform->position.y - std::sin(angle) * 50.0f, 1e-2f);
    }

    // Not while standing, jumping or falling.
    emitters().clear();
    // Idle comes first on purpose: the other order would pass from Falling to Idle, the change
    // that raises landing dust in the next test. The casts give the list one element type.
    for (DEVizedu2::State* state : {static_cast<DEVizedu2::State*>(Machine::Idle),
                                    static_cast<DEVizedu2::State*>(Machine::Falling)}) {
        bench.enter(state);
        // Thirty calls cover half a second, more than two step intervals, so a step would show if
        // these states allowed one.
        for (int i = 0; i < 30; ++i) {
            ZarkinVask::playFootstep(&player, testsupport::PlayerWorld::FrameTime);
        }
    }
    EXPECT_FALSE(footstep->isPlaying());
    EXPECT_TRUE(emitters().empty());
}

// The dust depends on the change from Falling to Idle, so the player is first lifted and updated
// until it falls, and only then set back on the floor.
TEST(ZarkinEffectsTest, ALandingRaisesDustThatStaysWhereItFell)
{
    HandDrivenPlayer bench;
    bench.raise(100.0f);
    bench.update();
    ASSERT_EQ(bench.state(), Machine::Falling);
    emitters().clear();
    bench.raise(0.0f);
    bench.update();
    ASSERT_EQ(bench.state(), Machine::Idle);
    ASSERT_EQ(emitters().size(), 2u);
    for (const auto& dust : emitters()) {
        // No owner, so the dust does not move on with the player.
        EXPECT_EQ(dust->ownerId, 0u);
        EXPECT_FLOAT_EQ(dust->particleTemplate.position.y, HandDrivenPlayer::FloorTop);
    }
    // Resting again from anything but a fall raises none.
    emitters().clear();
    bench.enter(Machine::Vaskming);
    bench.enter(Machine::Idle);
    EXPECT_TRUE(emitters().empty());
}

// The hit is called directly. Besides the sound and the note it sets the state timer to 0.3.
TEST(ZarkinEffectsTest, AnInstrumentHitSendsUpOneNoteInFrontOfThePlayer)
{
    HandDrivenPlayer bench;
    Zarkin& player = bench.zarkin();
    const auto vask = bench.world.testSound("vask");
    Zarkin::resources.vaskSound = vask;
    emitters().clear();
    ZarkinVask::vaskHit(&player);
    EXPECT_TRUE(vask->isPlaying());
    EXPECT_FLOAT_EQ(player.stateTimer, 0.3f);
    ASSERT_EQ(emitters().size(), 1u);
    const ParticleEmitter& note = *emitters().front();
    const auto* transform = player.getComponent<DEVizedu2::TransformComponent>();
    EXPECT_EQ(note.ownerId, 0u);
    // The list is sorted by depth and a greater depth is nearer the viewer, so one more than the
    // player's puts the note in front.
    EXPECT_FLOAT_EQ(note.depth, transform->zOrder + 1.0f);
    EXPECT_NE(note.texture, nullptr);
}

} // namespace
