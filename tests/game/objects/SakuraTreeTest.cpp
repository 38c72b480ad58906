/*
 * Plants a tree from a level file and checks the petal emitter it sets up: its place, its depth
 * and that it keeps running. plant puts the given text inside the instance's braces, loads the
 * level, runs one frame and stores the tree that the tests read. managerHolds then tells whether
 * the current particle manager still has the emitter.
 */
#include "game/objects/SakuraTree.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/particles/ParticleManager.h"
#include "engine/objects/TransformComponent.h"
#include "tests/support/LevelSession.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace DEVizedu2;
using namespace ZarkinVask;

struct SakuraTreeTest : ::testing::Test {
    SakuraTree& plant(const std::string& transform)
    {
        const std::string text = R"({"Objects": [{"Type": "Resources/Objects/SakuraTree.qfo", "Instances": [{)" +
                                 transform + "}]}]}";
        session.enterLevel(folder.write("level.qfl", text));
        session.frames(1);
        tree = dynamic_cast<SakuraTree*>(session.findObject("SakuraTree"));
        EXPECT_NE(tree, nullptr);
        return *tree;
    }
    [[nodiscard]] bool managerHolds(const ParticleEmitter* emitter)
    {
        // Only addresses are compared and the emitter passed in is never read, so one that the
        // manager has dropped simply gives false.
        for (const auto& held : ParticleManager::current()->emitters) {
            if (held.get() == emitter) {
                return true;
            }
        }
        return false;
    }

    testsupport::TempFolder folder;
    testsupport::LevelSession session;
    SakuraTree* tree = nullptr;
};

TEST_F(SakuraTreeTest, PetalsFallFromNearTheLeftEdgeJustBehindTheTree)
{
    struct Case {
        const char* transform;
        Vec2 emitterAt;
        float depth;
    };
    // First case: half of 512 is 256, less the inset of 32 leaves 224 to the left, and 512 / 8
    // puts it 64 down. Second case: 64 / 2 - 32 = 0 across and 256 / 8 = 32 down. The depth is the
    // tree's own less 0.01, so 2 becomes 1.99.
    const Case cases[] = {
        // The archetype's 512 x 512 at -0.5: 32 in from the left edge, an eighth of the height below the centre.
        {R"("Transform": {"Position": {"x": 1000, "y": 200}})", {1000.0f - 224.0f, 200.0f - 64.0f}, -0.51f},
        // 64 wide: the edge inset puts the petals at the centre.
        {R"("Transform": {"Position": {"x": 300, "y": 0}, "Scale": {"x": 64, "y": 256}, "ZOrder": 2})",
         {300.0f, -32.0f}, 1.99f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transform);
        plant(c.transform);
        ASSERT_NE(tree->petalEmitter, nullptr);
        EXPECT_TRUE(managerHolds(tree->petalEmitter));
        EXPECT_FLOAT_EQ(tree->petalEmitter->particleTemplate.position.x, c.emitterAt.x);
        EXPECT_FLOAT_EQ(tree->petalEmitter->particleTemplate.position.y, c.emitterAt.y);
        EXPECT_FLOAT_EQ(tree->petalEmitter->depth, c.depth);
    }
}

TEST_F(SakuraTreeTest, TheTreeShedsPetalsWithoutEnd)
{
    plant("");
    const ParticleEmitter* petals = tree->petalEmitter;
    ASSERT_NE(petals, nullptr);
    // A negative duration marks an emitter that does not run out; the 600 frames below, ten
    // seconds at 60 updates a second, confirm it.
    EXPECT_LT(petals->duration, 0.0f);
    EXPECT_NE(petals->texture, nullptr);
    session.frames(600);
    EXPECT_TRUE(managerHolds(petals));
    EXPECT_TRUE(petals->emitting);
    EXPECT_TRUE(petals->hasLiveParticles());
}

} // namespace
