// Graves: the hidden ghost, the hum by distance, the summon progress raised by hits within reach and lost
// over time, each hit's flicker, and the summon that hands the ghost to the player.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/ActionComponent.h"
#include "engine/core/EventAggregator.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/particles/ParticleEmitter.h"
#include "engine/graphics/particles/ParticleUpdaters.h"
#include "engine/objects/Archetype.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "engine/sound/Stream.h"
#include "game/player/ghosts/GhostStateMachine.h"
#include "game/player/graves/Grave.h"
#include "game/player/hero/Zarkin.h"
#include "tests/support/GhostFixtures.h"

namespace {

using DEVizedu2::Vec2;
using testsupport::hitAt;
using testsupport::placeOf;
using ZarkinVask::Grave;
using ZarkinVask::GhostKind;
using ZarkinVask::Zarkin;

constexpr const char* StickyGraveArchetype = "Resources/Objects/StickyGrave.qfo";
constexpr float Frame = testsupport::PlayerWorld::FrameTime;

// Keeps a plain pointer to the ghost beside the grave, because a summon empties heldGhost while
// the tests go on looking at the ghost. Hits made through hit() reach the grave at once, with no
// frame needed.
class GraveTest : public ::testing::Test {
protected:
    // The player stands at (640, 115); the grave stands on the floor 760 to its right, out of reach of the
    // player's own position but within hearing.
    GraveTest() : grave(spawnGrave(StickyGraveArchetype)) {}

    Grave& spawnGrave(const char* archetype)
    {
        return static_cast<Grave&>(testsupport::spawnObject(bench.world, archetype, GravePlace));
    }
    ZarkinVask::BaseGhost& ghost() { return *ghostOf; }
    void hit(Vec2 point)
    {
        const auto event = hitAt(point);
        grave.onVaskming(&event);
    }
    void hitBeside() { hit(GravePlace + Vec2{-100.0f, 0.0f}); }
    static float alphaOf(DEVizedu2::GameObject& object)
    {
        return object.getComponent<DEVizedu2::GraphicsComponent>()->color.a;
    }
    // A lane that was not created yet counts as empty, so the tests need not know whether it
    // exists.
    int laneSize(int lane)
    {
        const auto& lanes = ghost().actions()->actions->lanes;
        const auto found = lanes.find(lane);
        return found == lanes.end() ? 0 : static_cast<int>(found->second->actions.size());
    }
    // Searches the whole object table, since the tests have no pointer to the flash; the result is
    // null when no such node exists, as after the flash has gone.
    DEVizedu2::Objects::TexturedNode* findFlash()
    {
        for (const auto& [id, object] : DEVizedu2::ObjectFactory::instance->objects) {
            auto* node = dynamic_cast<DEVizedu2::Objects::TexturedNode*>(object);
            const auto* looks = node ? node->getComponent<DEVizedu2::GraphicsComponent>() : nullptr;
            if (looks && looks->texture && looks->texture->path == ZarkinVask::SummonFlashTexture) {
                return node;
            }
        }
        return nullptr;
    }

    // Measured from the player at x = 640 the distance is about 760: more than the reach, √(2 ×
    // 256²) ≈ 362, and less than the hearing range, √(131072 + 589824) ≈ 849.
    static constexpr Vec2 GravePlace{1400.0f, 144.0f};
    testsupport::HandDrivenPlayer bench;
    Grave& grave;
    // Initialised after grave, which is declared above it, so heldGhost can already be copied from
    // it.
    ZarkinVask::BaseGhost* ghostOf = grave.heldGhost;
};

TEST_F(GraveTest, AnInitialisedGraveHidesADormantGhostOfItsKindAndHumsSilently)
{
    ASSERT_NE(grave.heldGhost, nullptr);
    EXPECT_EQ(ghost().kind, GhostKind::Sticky);
    EXPECT_EQ(ghost().stateMachine->currentState, ZarkinVask::GhostStateMachine::Initialize);
    EXPECT_FLOAT_EQ(placeOf(ghost()).x, GravePlace.x);
    EXPECT_FLOAT_EQ(placeOf(ghost()).y, GravePlace.y);
    EXPECT_FLOAT_EQ(alphaOf(ghost()), 0.0f);
    EXPECT_FLOAT_EQ(grave.progress, 0.0f);
    EXPECT_FLOAT_EQ(grave.summonRadius, 256.0f); // the settings file's
    EXPECT_FLOAT_EQ(grave.reachSq(), 2.0f * 256.0f * 256.0f);
    EXPECT_FLOAT_EQ(grave.hearingRangeSq(), 2.0f * 256.0f * 256.0f + 768.0f * 768.0f);
    for (const DEVizedu2::ParticleEmitter* sparks : grave.idleEmitters) {
        ASSERT_NE(sparks, nullptr);
        EXPECT_TRUE(sparks->emitting);
        EXPECT_EQ(sparks->texture->path, "Resources/Particles/Ghost_Sticky_MagicSpark_01.png");
    }
    EXPECT_FLOAT_EQ(grave.idleEmitters[0]->depth, 0.2f + 1.0f);
    EXPECT_FLOAT_EQ(grave.idleEmitters[1]->depth, 0.2f - 1.0f);
    // Out of the player's hearing the hum plays silently.
    Grave& far = static_cast<Grave&>(testsupport::spawnObject(bench.world, StickyGraveArchetype, {4000.0f, 144.0f}));
    ASSERT_NE(far.loopSound, nullptr);
    EXPECT_TRUE(far.loopSound->isPlaying());
    // The hum is running and not stopped, although the player is 3360 units away.
    EXPECT_FLOAT_EQ(far.loopSound->volume, 0.0f);
}

TEST_F(GraveTest, AHitCountsUpToExactlyTheReach)
{
    // Reach² = 2 R²: a hit R across and R up lies exactly on it.
    hit(GravePlace + Vec2{256.0f, 256.0f + 1.0f});
    // 256² + 257² = 131585 is just over the squared reach of 131072, so the hit is ignored.
    EXPECT_FLOAT_EQ(grave.progress, 0.0f);
    EXPECT_TRUE(ghost().actions()->actions->isEmpty());
    hit(GravePlace + Vec2{-256.0f, -256.0f});
    // 256² + 256² = 131072 equals the squared reach, so the limit itself counts.
    EXPECT_FLOAT_EQ(grave.progress, 0.25f);
    EXPECT_EQ(laneSize(0), 2);
    EXPECT_EQ(laneSize(1), 2);
}

struct RaceCase {
    const char* name;
    float interval;    // seconds between hits
    int hits;
    float lastProgress; // after the last hit; 1 means summoned
};

TEST_F(GraveTest, HitsMustComeFasterThanTheProgressDecays)
{
    // Four steps of 0.25 fill it; a third of the progress decays per second.
    const std::vector<RaceCase> cases = {
        {"a quarter second apart, five hits", 0.25f, 5, 0.25f + 4 * (0.25f - 0.25f / 3)},
        {"a quarter second apart, six hits", 0.25f, 6, 1.0f},
        {"0.8 s apart never passes one step", 0.8f, 10, 0.25f},
    };
    // A hit adds 0.25 and a quarter second takes 0.25 / 3 ≈ 0.083, a gain of about 0.167 a round.
    // Five hits reach 0.25 + 4 × 0.167 ≈ 0.917; the sixth would make 1.083 and is capped at 1.
    // Over 0.8 s the loss is 0.267, more than one step, so the progress is back at 0 before each
    // new hit.
    for (const RaceCase& row : cases) {
        SCOPED_TRACE(row.name);
        // A grave of its own for each row, so no progress carries over from the row before.
        Grave& fresh = spawnGrave(StickyGraveArchetype);
        for (int i = 0; i < row.hits; ++i) {
            if (i > 0) {
                bench.world.seconds(row.interval);
            }
            const auto event = hitAt(GravePlace);
            fresh.onVaskming(&event);
            ASSERT_TRUE(i == row.hits - 1 || fresh.heldGhost) << "summoned at hit " << i + 1;
        }
        EXPECT_NEAR(fresh.progress, row.lastProgress, 0.01f);
        EXPECT_EQ(fresh.heldGhost == nullptr, row.lastProgress == 1.0f);
    }
}

TEST_F(GraveTest, AfterAPauseTheFirstHitStartsFromOneStep)
{
    hitBeside();
    hitBeside();
    EXPECT_FLOAT_EQ(grave.progress, 0.5f);
    // 0.5 is gone after 1.5 s. The progress stops at 0 rather than going to about -0.17, or the
    // next hit would not reach 0.25.
    bench.world.seconds(2.0f);
    EXPECT_FLOAT_EQ(grave.progress, 0.0f);
    hitBeside();
    EXPECT_FLOAT_EQ(grave.progress, 0.25f);
}

TEST_F(GraveTest, APartialHitMakesTheGhostFlickerUpAndSinkBack)
{
    // Goes through the game's events instead of hit(), so the grave receives it while the first
    // frame runs.
    DEVizedu2::postEvent(new ZarkinVask::VaskmingEvent(nullptr, GravePlace.x, GravePlace.y));
    float highest = GravePlace.y;
    float brightest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        bench.world.frames(1);
        highest = std::max(highest, placeOf(ghost()).y);
        brightest = std::max(brightest, alphaOf(ghost()));
    }
    EXPECT_NEAR(grave.progress, 0.25f - 29 * Frame / 3, 1e-4f); // decayed over the frames after the hit's
    EXPECT_NEAR(highest, GravePlace.y + 128.0f * 0.25f, 0.5f); // Grave_VDistance × progress
    EXPECT_NEAR(brightest, 0.25f, 0.01f);
    EXPECT_NEAR(placeOf(ghost()).y, GravePlace.y, 0.01f);
    EXPECT_NEAR(alphaOf(ghost()), 0.0f, 0.01f);
    EXPECT_TRUE(ghost().actions()->actions->isEmpty());
}

TEST_F(GraveTest, ANewHitReplacesTheLastHitsScriptAndRisesFromWhereTheGhostIs)
{
    hitBeside();
    bench.world.frames(3);
    const float partWay = placeOf(ghost()).y;
    EXPECT_GT(partWay, GravePlace.y);
    hitBeside();
    // Two actions and not four: the second hit's script takes the place of the first instead of
    // queuing behind it.
    EXPECT_EQ(laneSize(0), 2);
    EXPECT_EQ(laneSize(1), 2);
    EXPECT_FLOAT_EQ(placeOf(ghost()).y, partWay);
    // Read after the second hit. The progress is a little under 0.5, because three frames of decay
    // lie between the hits.
    const float risePoint = GravePlace.y + 128.0f * grave.progress;
    float highest = partWay;
    for (int frame = 0; frame < 10; ++frame) {
        bench.world.frames(1);
        highest = std::max(highest, placeOf(ghost()).y);
    }
    EXPECT_NEAR(highest, risePoint, 0.5f);
}

TEST_F(GraveTest, APartialHitBlowsTheSparksOutAndGrowsThem)
{
    bench.world.seconds(1.0f);
    DEVizedu2::ParticleEmitter& sparks = *grave.idleEmitters[0];
    // Without live particles both loops would run zero times and prove nothing.
    ASSERT_GT(sparks.liveCount, 0);
    std::vector<float> sizes;
    // The live particles are the first liveCount entries of the pool, and no frame runs before the
    // second loop, so an index means the same particle in both.
    for (int i = 0; i < sparks.liveCount; ++i) {
        sizes.push_back(sparks.pool[static_cast<std::size_t>(i)].size.x);
    }
    hitBeside();
    for (int i = 0; i < sparks.liveCount; ++i) {
        EXPECT_FLOAT_EQ(sparks.pool[static_cast<std::size_t>(i)].size.x, sizes[static_cast<std::size_t>(i)] * 1.5f);
    }
}

TEST_F(GraveTest, TheFullSummonGivesTheGhostToThePlayerAndSpendsTheGrave)
{
    // Copied first, because the summon sets the grave's own emitter pointers to null.
    std::vector<DEVizedu2::ParticleEmitter*> sparks(grave.idleEmitters.begin(), grave.idleEmitters.end());
    // 0.8 plus one step of 0.25 is 1.05, over the limit, so this hit summons and the progress is
    // capped at 1.
    grave.progress = 0.8f;
    hitBeside();
    EXPECT_EQ(grave.heldGhost, nullptr);
    EXPECT_FLOAT_EQ(grave.progress, 1.0f);
    EXPECT_TRUE(grave.gongSound->isPlaying());
    EXPECT_FALSE(grave.loopSound->isPlaying());
    EXPECT_FLOAT_EQ(alphaOf(ghost()), 1.0f);
    EXPECT_EQ(laneSize(0), 5); // rise, swell, shrink, pause, pick-up
    EXPECT_EQ(laneSize(1), 5); // the wobble
    for (DEVizedu2::ParticleEmitter* emitter : sparks) {
        EXPECT_FALSE(emitter->emitting);
        // The emitters stop making particles and get another updater for the ones that are still
        // alive.
        EXPECT_NE(dynamic_cast<DEVizedu2::ParticleUpdaters::GraveIdleDone*>(emitter->particleUpdater.get()), nullptr);
    }
    EXPECT_EQ(grave.idleEmitters[0], nullptr);
    EXPECT_EQ(grave.idleEmitters[1], nullptr);
    ASSERT_NE(findFlash(), nullptr);
    EXPECT_FLOAT_EQ(alphaOf(*findFlash()), 0.0f);

    // The chain ends with the pick-up about snapTime + 0.6 s after the hit.
    int frames = 0;
    while (ghost().stateMachine->currentState != ZarkinVask::GhostStateMachine::PickedUp && frames < 120) {
        bench.world.frames(1);
        ++frames;
    }
    const float waited = static_cast<float>(frames) * Frame;
    EXPECT_GE(waited, grave.snapTime + 0.55f);
    EXPECT_LE(waited, grave.snapTime + 0.7f);
    EXPECT_EQ(Zarkin::instance->slotKinds[0], GhostKind::Sticky);
    ASSERT_EQ(Zarkin::instance->slotGhosts[0].size(), 1u);
    EXPECT_EQ(Zarkin::instance->slotGhosts[0].front(), &ghost());
    EXPECT_FLOAT_EQ(ghost().transform()->scale.x, ZarkinVask::BaseGhost::dormantScale.x);

    // The flash is gone about 1.25 s after the summon.
    bench.world.seconds(1.25f - waited - 0.1f);
    // The waited time cancels out: this is 1.15 s after the summon, and the next check comes at
    // 1.45 s.
    EXPECT_NE(findFlash(), nullptr);
    bench.world.seconds(0.3f);
    EXPECT_EQ(findFlash(), nullptr);
}

TEST_F(GraveTest, ASpentGraveIgnoresHitsAndLeavesItsHumAlone)
{
    grave.progress = 1.0f;
    hitBeside();
    ASSERT_EQ(grave.heldGhost, nullptr);
    // Leaves time for the pick-up chain, so that the first ghost arriving late is not mistaken for
    // a second one.
    bench.world.seconds(1.0f);
    const std::size_t slotGhosts = Zarkin::instance->slotGhosts[0].size();
    hitBeside();
    // A second of decay takes 1 to about 0.67. Had the hit counted, the progress would be about
    // 0.92.
    EXPECT_LT(grave.progress, 0.7f);
    bench.world.seconds(1.0f);
    EXPECT_EQ(Zarkin::instance->slotGhosts[0].size(), slotGhosts);
    grave.loopSound->setVolume(0.3f);
    // At the grave a working hum would be loudest and would be started again, so an unchanged
    // volume shows that the spent grave leaves it alone.
    placeOf(*Zarkin::instance) = GravePlace;
    grave.update(0.0f);
    EXPECT_FLOAT_EQ(grave.loopSound->volume, 0.3f);
    EXPECT_FALSE(grave.loopSound->isPlaying());
}

TEST_F(GraveTest, WithoutAStickyAmountTheFirstHitSummons)
{
    grave.stickyAmount = 0.0f;
    hitBeside();
    EXPECT_EQ(grave.heldGhost, nullptr);
    EXPECT_FLOAT_EQ(grave.progress, 1.0f);
}

TEST_F(GraveTest, AGraveWithoutAGhostStaysInert)
{
    auto* empty = new Grave;
    DEVizedu2::ObjectFactory::instance->registerObject(
        DEVizedu2::ResourceManager::get<DEVizedu2::Archetype>(StickyGraveArchetype), empty);
    placeOf(*empty) = GravePlace;
    bench.world.frames(1);
    // Shows that the grave was initialised, so the null members below are the outcome of that and
    // not just untouched fields.
    EXPECT_TRUE(empty->initialized);
    EXPECT_EQ(empty->heldGhost, nullptr);
    EXPECT_EQ(empty->idleEmitters[0], nullptr);
    EXPECT_EQ(empty->loopSound, nullptr);
    const auto event = hitAt(GravePlace);
    // The hit is at the grave's own position, so distance cannot be what keeps the progress at 0.
    empty->onVaskming(&event);
    empty->update(Frame);
    bench.world.frames(1);
    EXPECT_FLOAT_EQ(empty->progress, 0.0f);
}

struct HumCase {
    const char* name;
    // At 0.5 the player stands √(0.5 × 720896) ≈ 600 away, not half of 849.
    float distanceSqOfHearing; // the player's squared distance, in hearing ranges squared
    float expectedVolume;      // < 0: the volume set before is left
};

TEST_F(GraveTest, TheHumGrowsAsThePlayerComesCloseAndIsLeftAloneFarAway)
{
    const std::vector<HumCase> cases = {
        {"at the grave", 0.0f, 0.245f},
        {"half way in squared distance", 0.5f, 0.35f * 0.35f * 0.5f},
        {"at the edge", 1.0f, 0.0f},
        {"beyond the edge", 1.4f, 0.0f},
        {"far away", 1.6f, -1.0f},
    };
    // The expected volumes up to the edge fit 0.245 × (1 - ratio)²: at 0.5 that is 0.245 × 0.25 ≈
    // 0.061. At 1.4 the volume is still set to 0, and at 1.6 it is no longer written.
    for (const HumCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Reset in each round to a value that differs from the volumes the table expects, so a
        // volume left alone can be recognised.
        grave.loopSound->setVolume(0.3f);
        const float distance = std::sqrt(row.distanceSqOfHearing * grave.hearingRangeSq());
        placeOf(*Zarkin::instance) = GravePlace + Vec2{distance, 0.0f};
        grave.update(0.0f);
        EXPECT_NEAR(grave.loopSound->volume, row.expectedVolume < 0.0f ? 0.3f : row.expectedVolume, 1e-4f);
    }
    // A hum that stopped is started again once the player is within hearing.
    grave.loopSound->stop();
    placeOf(*Zarkin::instance) = GravePlace;
    grave.update(0.0f);
    EXPECT_TRUE(grave.loopSound->isPlaying());
}

TEST_F(GraveTest, EachGraveHumsOnItsOwnStream)
{
    Grave& other = spawnGrave("Resources/Objects/BombGrave.qfo");
    placeOf(other) = GravePlace + Vec2{900.0f, 0.0f}; // farther from the player than the hearing range
    placeOf(*Zarkin::instance) = GravePlace;
    grave.update(0.0f);
    other.update(0.0f);
    EXPECT_NE(grave.loopSound, other.loopSound);
    // With one shared stream the second update would have left both at 0.
    EXPECT_FLOAT_EQ(grave.loopSound->volume, 0.245f);
    EXPECT_FLOAT_EQ(other.loopSound->volume, 0.0f);
}

} // namespace
