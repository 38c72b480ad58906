/*
 * Checks what textured nodes and parallax layers hand to the renderer, reading the world matrix,
 * clip positions and draw order from the recorded draws. Each test draws a frame after changing
 * the scene, since the recorded draws show only what the last frame held.
 */
#include "engine/graphics/TexturedNode.h"

#include <gtest/gtest.h>

#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Parallax.h"
#include "engine/graphics/Texture.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "tests/support/GraphicsTestBed.h"

namespace {

using DEVizedu2::GraphicsComponent;
using DEVizedu2::TransformComponent;
using DEVizedu2::Objects::TexturedNode;
using testsupport::clipPosition;
using testsupport::GraphicsTestBed;

TEST(TexturedNodeTest, DrawsAQuadOfTheGivenSizeCentredOnItsPosition)
{
    GraphicsTestBed bed;
    auto* node = bed.node("node", 0.0f, 30.0f, -20.0f, 200.0f, 100.0f);

    bed.frame();

    const auto draws = bed.meshDraws();
    ASSERT_EQ(draws.size(), 1u);
    // The matrix is stored flat: the size sits on the diagonal at 0 and 5, the position in the
    // last four values at 12 and 13.
    const auto& world = draws[0].parameter("worldMat")->floats;
    EXPECT_EQ(world[0], 200.0f);
    EXPECT_EQ(world[5], 100.0f);
    EXPECT_EQ(world[12], 30.0f);
    EXPECT_EQ(world[13], -20.0f);
    // The quad's right edge (x 0.5) lands at 30 + 100 world units: 130 / 640 of the half view.
    EXPECT_NEAR(clipPosition(draws[0], 0.5f, 0.0f).first, 130.0f / 640.0f, 1e-5f);
    EXPECT_EQ(node->getComponent<GraphicsComponent>()->uvOffset.x, 0.0f);
}

TEST(TexturedNodeTest, AnUnmanagedNodeBelongsToItsMaker)
{
    GraphicsTestBed bed;
    TexturedNode* node = TexturedNode::create("Resources/error.png", 10.0f, 10.0f, false);

    EXPECT_EQ(DEVizedu2::ObjectFactory::instance->getObject(node->id), nullptr);
    bed.frame();
    EXPECT_EQ(bed.meshDraws().size(), 1u);

    // The factory does not know this node, so the test must delete it, which also takes it out of
    // the next frame.
    delete node;
    bed.frame();
    EXPECT_TRUE(bed.meshDraws().empty());
}

TEST(ParallaxTest, AScreenSizedLayerBehindTheWorld)
{
    GraphicsTestBed bed;
    // Depth -99 is just above the layer's -100, so the draw order shows that the layer lies behind
    // even this node.
    bed.node("world", -99.0f);
    // Drawing once first settles the order of the world node, so the pending sort checked below
    // comes from the layer.
    bed.frame();
    const std::string picture = bed.copy("Resources/error.png", "layer.png");

    {
        // The layer lives only in this block; its end must remove the node from drawing, which the
        // last frame checks.
        DEVizedu2::Parallax layer(picture);
        ASSERT_NE(layer.node, nullptr);
        EXPECT_EQ(layer.transform->scale.x, 1280.0f);
        EXPECT_EQ(layer.transform->scale.y, 720.0f);
        EXPECT_EQ(layer.transform->zOrder, -100.0f);
        EXPECT_EQ(layer.graphics->texture->path, picture);
        EXPECT_TRUE(bed.graphics().sortPending);

        bed.frame();
        EXPECT_EQ(bed.drawnNodes(), (std::vector<std::string>{"layer", "world"}));
    }

    bed.frame();
    EXPECT_EQ(bed.drawnNodes(), (std::vector<std::string>{"world"}));
}

} // namespace
