// Emitters drawn by the renderer between the drawables by depth, one quad per live particle.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/DX9Renderer.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "tests/support/GraphicsTestBed.h"
#include "tests/support/ParticleFixtures.h"

namespace DEVizedu2 {
namespace {

using testsupport::GraphicsTestBed;

// Fills emitters by hand, so that a frame's draws can be compared name by name with an expected
// list. The bed belongs to the fixture, so each test starts with an empty scene and its own
// particle manager.
class EmitterDrawingTest : public ::testing::Test {
protected:
    // An emitter at the depth showing the particle picture of that name, holding still particles at the
    // positions and spawning no more.
    ParticleEmitter& addEmitter(float depth, const std::string& picture, const std::vector<Vec2>& positions)
    {
        // The emitter is handed to the particle manager below and not deleted here; the returned
        // reference holds only as long as the manager keeps the emitter.
        auto* emitter = new ParticleEmitter(ParticleEffect::WaterBubbles, testsupport::whiteTemplate(), depth,
                                            "Resources/Particles/" + picture + ".png");
        emitter->rate = {0.0f, 0.0f};
        for (const Vec2& position : positions) {
            // Live particles fill the front of the pool, so taking the next slot and raising
            // liveCount go together. The positions must not outnumber the pool's slots.
            Particle& particle = emitter->pool[static_cast<std::size_t>(emitter->liveCount++)];
            particle.init(testsupport::whiteTemplate(position), -1.0f);
            particle.size = {10.0f, 10.0f};
        }
        bed.graphics().particles.addEmitter(emitter);
        return *emitter;
    }

    GraphicsTestBed bed;
};

TEST_F(EmitterDrawingTest, EmittersAreDrawnBetweenTheDrawablesByDepth)
{
    bed.node("back", 0.0f);
    bed.node("front", 10.0f);
    // The HUD node has the lowest depth of all and is still expected last: the HUD is drawn after
    // the world whatever its depth.
    bed.moveToHud(bed.node("hud", -100.0f));
    addEmitter(5.0f, "Bubble_01", {{0, 0}});
    addEmitter(10.0f, "Drop_01", {{0, 0}, {10, 0}}); // equal depth: before the drawable
    addEmitter(20.0f, "Bubble_02", {{0, 0}});         // above every world drawable, under the HUD
    // Added last but drawn first, so the order follows depth and not insertion.
    addEmitter(-5.0f, "Line_Gray_01", {{0, 0}});
    bed.frame();
    // Drop_01 stands twice because its emitter holds two particles and each is a draw of its own.
    EXPECT_EQ(bed.drawnNodes(), (std::vector<std::string>{"Line_Gray_01", "back", "Bubble_01", "Drop_01", "Drop_01",
                                                          "front", "Bubble_02", "hud"}));
}

TEST_F(EmitterDrawingTest, InvisibleDrawablesLetNoEmitterThroughAndLeftoversComeLast)
{
    auto* hidden = bed.node("hidden", 10.0f);
    // The hidden node at depth 10 makes no draw, and the emitter at 5 comes out before the next
    // visible node, top at 30.
    hidden->getComponent<GraphicsComponent>()->visible = false;
    bed.node("top", 30.0f);
    addEmitter(5.0f, "Bubble_01", {{0, 0}});
    // No drawable lies above depth 50, so this emitter is left over once the drawables are done
    // and must still be drawn.
    addEmitter(50.0f, "Drop_01", {{0, 0}});
    bed.frame();
    EXPECT_EQ(bed.drawnNodes(), (std::vector<std::string>{"Bubble_01", "top", "Drop_01"}));

    // Off-screen drawables are culled but still let emitters through before them.
    bed.node("far", 40.0f, 5000.0f, 0.0f);
    // The far node at x 5000 is outside the view and makes no draw, but the emitter at 35 still
    // lands between top at 30 and the emitter at 50.
    addEmitter(35.0f, "Bubble_02", {{0, 0}});
    bed.frame();
    EXPECT_EQ(bed.drawnNodes(), (std::vector<std::string>{"Bubble_01", "top", "Bubble_02", "Drop_01"}));
}

TEST_F(EmitterDrawingTest, WithoutDrawablesEveryEmitterIsDrawnAndAPausedRendererDrawsNone)
{
    addEmitter(1.0f, "Bubble_01", {{0, 0}});
    // An emitter without live particles adds no draw, and must not stop the one after it.
    addEmitter(2.0f, "Drop_01", {});
    addEmitter(3.0f, "Bubble_02", {{0, 0}});
    bed.frame();
    EXPECT_EQ(bed.drawnNodes(), (std::vector<std::string>{"Bubble_01", "Bubble_02"}));

    bed.renderer().setPaused(true);
    bed.frame();
    EXPECT_TRUE(bed.drawnNodes().empty());
}

TEST_F(EmitterDrawingTest, EachParticleIsDrawnWithItsOwnMatrixScaleAndColour)
{
    ParticleEmitter& emitter = addEmitter(0.0f, "Bubble_01", {{320.0f, -180.0f}});
    // Changed after addEmitter, which gives the particle a size of 10; these values must come
    // through the frame's update unaltered to reach the draw.
    Particle& particle = emitter.pool[0];
    particle.size = {64.0f, 64.0f};
    particle.color = {0.5f, 0.25f, 1.0f, 0.75f};
    bed.frame();
    const auto draws = bed.meshDraws();
    ASSERT_EQ(draws.size(), 1u);
    const auto& draw = draws[0];

    // At zoom 1 on a 1280 x 720 view the particle's centre is half way to the right and bottom edges.
    const auto centre = testsupport::clipPosition(draw, 0.0f, 0.0f);
    EXPECT_NEAR(centre.first, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.second, -0.5f, 1e-4f);
    const auto corner = testsupport::clipPosition(draw, 0.5f, 0.5f);
    // The corner is half the size from the centre: 64 * 0.5 = 32 units. Multiplying by 640, half
    // the view's width, turns the clip distance back into units.
    EXPECT_NEAR((corner.first - centre.first) * 640.0f, 32.0f, 1e-2f);

    const platform::EffectValue* scale = draw.parameter("scale");
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->floats[0], 64.0f);
    EXPECT_EQ(scale->floats[1], 64.0f);
    const platform::EffectValue* color = draw.parameter("color");
    ASSERT_NE(color, nullptr);
    // The channels arrive in the order r, g, b, a, so index 1 is the green 0.25 and index 3 the
    // alpha 0.75.
    EXPECT_EQ(color->floats[1], 0.25f);
    EXPECT_EQ(color->floats[3], 0.75f);
    const platform::EffectValue* uv = draw.parameter("uv");
    ASSERT_NE(uv, nullptr);
    EXPECT_EQ(uv->floats[0], 0.0f);
    const platform::EffectValue* textureSize = draw.parameter("texSize");
    ASSERT_NE(textureSize, nullptr);
    EXPECT_GT(textureSize->floats[0], 0.0f);
    EXPECT_EQ(draw.effectPath, "Resources/default.fx");
    EXPECT_EQ(draw.technique, "Technique0");
    ASSERT_TRUE(draw.meshData);
    EXPECT_EQ(draw.meshData->vertices.size(), 4u) << "the emitter's unit quad";
}

TEST_F(EmitterDrawingTest, AGameRunsItsEffectsUntilTheyFinish)
{
    // The graphics system's frame updates the emitters: a short burst is drawn, then gone.
    bed.graphics().particles.addEmitter(new ParticleEmitter(ParticleEffect::CollectableGhostCollected,
                                                            testsupport::whiteTemplate(), 0.0f,
                                                            "Resources/Particles/Ghost_Collectable_MagicSpark_01.png"));
    bed.frame();
    EXPECT_FALSE(bed.drawnNodes().empty());
    // The limit of 300 frames, five seconds at 60 a second, makes an effect that does not finish
    // fail the check below instead of hanging the test.
    for (int i = 0; i < 60 * 5 && !bed.graphics().particles.emitters.empty(); ++i) {
        bed.frame();
    }
    EXPECT_TRUE(bed.graphics().particles.emitters.empty());
    bed.frame();
    EXPECT_TRUE(bed.drawnNodes().empty());
}

} // namespace
} // namespace DEVizedu2
