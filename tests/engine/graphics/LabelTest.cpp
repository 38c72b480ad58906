/*
 * Checks how a label turns text into one textured node per character, lays the nodes out around
 * its position and passes its look on to them. New text replaces the nodes, so depth, colour,
 * visibility, HUD placement and parent have to reach the replacements too. The setters act at
 * once, while plain fields such as position and alignment take effect with updateLayout, and
 * parent with attachToParent. Nodes belong to the label until they are attached to a parent, which
 * then owns them.
 */
#include "engine/graphics/Label.h"

#include <algorithm>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/actions/ActionComponent.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Texture.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"
#include "tests/support/FontFixtures.h"
#include "tests/support/GraphicsTestBed.h"

namespace DEVizedu2 {
namespace {

using ::testing::FloatNear;
using ::testing::Pointwise;

// Texture coordinates written in decimal are not exact in binary.
constexpr float Near = 1e-3f;

// Gives each test a graphics bed and small fonts with known proportions, so that positions can be
// worked out by hand. A label made inside a test is destroyed before the bed, while the engine it
// draws with still exists.
class LabelTest : public ::testing::Test {
protected:
    // The letters of the test font; each glyph is half as wide as high.
    std::string fontFile(const std::string& letters = "0123456789/ ")
    {
        // The counter gives each font its own file name, so a second font in one test neither
        // overwrites the first nor is mistaken for it.
        return bed.files.write("font_" + std::to_string(fonts++) + ".json",
                               testsupport::halfWideFontText(letters, "Resources/Textures/ScoreFont.png"));
    }

    // Centre x of each character, in text order.
    static std::vector<float> xs(const Label& label)
    {
        std::vector<float> result;
        for (const LabelCharacter& character : label.characters) {
            result.push_back(character.node->getComponent<TransformComponent>()->position.x);
        }
        return result;
    }

    // The letters actually shown, which differ from the text when the font lacks some of them.
    static std::string letters(const Label& label)
    {
        std::string result;
        for (const LabelCharacter& character : label.characters) {
            result += character.letter;
        }
        return result;
    }

    static const TransformComponent& transformOf(const LabelCharacter& character)
    {
        return *character.node->getComponent<TransformComponent>();
    }

    static GraphicsComponent& graphicsOf(const LabelCharacter& character)
    {
        return *character.node->getComponent<GraphicsComponent>();
    }

    testsupport::GraphicsTestBed bed;
    int fonts = 0;
};

TEST_F(LabelTest, CentredTextSitsSideBySideAroundThePosition)
{
    Label label(fontFile(), "12/30");
    // A glyph half as wide as high is 20 wide at scale 40. Five of them take 100, from -50 to 50,
    // so the centres lie at -40 to 40 in steps of 20.
    label.setScale(40.0f, 40.0f);
    ASSERT_EQ(label.characters.size(), 5u);
    EXPECT_THAT(xs(label), Pointwise(FloatNear(Near), std::vector<float>{-40.0f, -20.0f, 0.0f, 20.0f, 40.0f}));
    for (const LabelCharacter& character : label.characters) {
        EXPECT_NEAR(transformOf(character).scale.x, 20.0f, Near);
        EXPECT_EQ(transformOf(character).scale.y, 40.0f);
        EXPECT_EQ(transformOf(character).position.y, 0.0f);
    }
}

TEST_F(LabelTest, AlignmentPutsTheTextsStartOrEndAtThePosition)
{
    struct Case {
        LabelAlignment alignment;
        std::vector<float> xs;
    };
    // "123" is 60 wide and the position is x = 100. Left runs from 100 to 160 with its first
    // centre at 110, Right from 40 to 100 and Center from 70 to 130. A value outside the
    // enumeration is laid out like Left.
    const Case cases[] = {
        {LabelAlignment::Left, {110.0f, 130.0f, 150.0f}},
        {LabelAlignment::Right, {50.0f, 70.0f, 90.0f}},
        {LabelAlignment::Center, {80.0f, 100.0f, 120.0f}},
        {static_cast<LabelAlignment>(7), {110.0f, 130.0f, 150.0f}},
    };
    const std::string file = fontFile();
    for (const Case& c : cases) {
        Label label(file, "123");
        label.setScale(40.0f, 40.0f);
        label.alignment = c.alignment;
        label.position = {100.0f, -30.0f};
        // Needed because the two lines above set plain fields, which move nothing by themselves.
        label.updateLayout();
        EXPECT_THAT(xs(label), Pointwise(FloatNear(Near), c.xs)) << static_cast<int>(c.alignment);
        EXPECT_EQ(transformOf(label.characters.back()).position.y, -30.0f);
    }
}

TEST_F(LabelTest, LettersTheFontLacksShowTheSpaceOrAreLeftOut)
{
    // The space takes the place of the missing x, and the character records the space as its
    // letter.
    Label withSpace(fontFile("0123456789 "), "1x2");
    EXPECT_EQ(letters(withSpace), "1 2");
    withSpace.setScale(10.0f, 10.0f);
    // The substitute is laid out with the width of the space's own glyph, 10 x 0.5 = 5.
    EXPECT_NEAR(transformOf(*std::next(withSpace.characters.begin())).scale.x, 5.0f, Near);

    // Without a space to fall back on, the x is dropped and leaves no gap.
    Label withoutSpace(fontFile("0123456789"), "1x2");
    EXPECT_EQ(letters(withoutSpace), "12");

    // A font that cannot be loaded leaves the label empty but usable, not failed.
    Label noFont(bed.files.file("missing.json"), "12");
    EXPECT_FALSE(noFont.font);
    EXPECT_TRUE(noFont.characters.empty());
}

TEST_F(LabelTest, TheSameTextKeepsTheCharactersAnEmptyTextHasNone)
{
    Label label(fontFile(), "42");
    const GameObject* first = label.characters.front().node.get();
    // Equal text must not rebuild the nodes, so the first one is still the same object.
    label.setText("42");
    EXPECT_EQ(label.characters.front().node.get(), first);

    label.setText("");
    EXPECT_TRUE(label.characters.empty());
    label.position = {5.0f, 5.0f};
    // Laying out a label without characters has to be harmless.
    label.updateLayout();
    EXPECT_TRUE(label.characters.empty());

    Label empty(fontFile(), "");
    EXPECT_TRUE(empty.characters.empty());
}

TEST_F(LabelTest, CharactersAreUnmanagedTexturedNodesWithTheirGlyphAndAnActionList)
{
    Label label(fontFile(), "7/");
    ASSERT_EQ(label.characters.size(), 2u);
    for (const LabelCharacter& character : label.characters) {
        GameObject& node = *character.node;
        // The factory does not know these nodes, so it will not delete them. That is left to the
        // label or to the parent they are attached to.
        EXPECT_EQ(bed.game.core().objectFactory.getObject(node.id), nullptr) << "unmanaged";
        ASSERT_NE(node.getComponent<ActionComponent>(), nullptr);
        EXPECT_TRUE(node.getComponent<ActionComponent>()->actions);
        // The mesh is the glyph's own, shared by each character that shows this letter, so the
        // font has to live as long as its characters.
        EXPECT_EQ(graphicsOf(character).getMesh(), label.font->findGlyph(character.letter)->mesh.get());
        ASSERT_TRUE(graphicsOf(character).getTexture());
        EXPECT_EQ(graphicsOf(character).getTexture()->path, "Resources/Textures/ScoreFont.png");
    }
}

TEST_F(LabelTest, DepthColourAndVisibilityReachEveryCharacter)
{
    Label label(fontFile(), "10");
    // Cleared first, so that the check below proves setDepth asked for the new sort. Without that
    // request the new depth would not change the drawing order.
    bed.graphics().sortPending = false;
    label.setDepth(100.0f);
    EXPECT_TRUE(bed.graphics().sortPending);
    label.setColor(0.0f, 0.5f, 1.0f, 0.25f);
    for (const LabelCharacter& character : label.characters) {
        EXPECT_EQ(transformOf(character).zOrder, 100.0f);
        EXPECT_EQ(graphicsOf(character).color.g, 0.5f);
        EXPECT_EQ(graphicsOf(character).color.a, 0.25f);
    }

    label.visible = false;
    // The text has to differ from "10", since equal text would keep the old characters and create
    // none that could take over the label's state.
    label.setText("123");
    for (const LabelCharacter& character : label.characters) {
        EXPECT_FALSE(graphicsOf(character).visible);
        EXPECT_EQ(graphicsOf(character).color.b, 1.0f) << "new characters take the label's colour";
    }
}

TEST_F(LabelTest, AHudLabelKeepsItsCharactersOnTheHudAcrossNewTexts)
{
    Label label(fontFile(), "1");
    label.moveToHud();
    // Two changes in a row, because each one throws the characters away and the HUD placement has
    // to be applied again.
    label.setText("12");
    label.setText("345");
    const auto& drawables = bed.graphics().drawables;
    for (const LabelCharacter& character : label.characters) {
        GraphicsComponent* graphics = &graphicsOf(character);
        EXPECT_TRUE(graphics->hud);
        // A count of 2 would mean the character was added again on its way to the HUD, and 0 that
        // it was never registered for drawing.
        EXPECT_EQ(std::count(drawables.begin(), drawables.end(), graphics), 1) << "drawn once";
    }
}

TEST_F(LabelTest, CharactersOfAParentedLabelLiveAndDieWithTheParent)
{
    auto* bubble = bed.node("bubble");
    // Held by pointer so that the label can be destroyed in the middle of the test, while its
    // parent lives on.
    auto label = std::make_unique<Label>(fontFile(), "12");
    label->parent = bubble;
    // Setting the parent field alone moves nothing. This call hands the characters over to the
    // bubble.
    label->attachToParent();
    EXPECT_EQ(bubble->children.size(), 2u);
    // The two old characters must leave the parent's list as the three new ones join it, otherwise
    // the bubble would count five children.
    label->setText("345");
    EXPECT_EQ(bubble->children.size(), 3u) << "the old characters went, the new ones joined the parent";
    for (const LabelCharacter& character : label->characters) {
        EXPECT_EQ(character.node->parent, bubble);
    }

    // A copy of the list, to compare the same nodes after the label has gone.
    const std::vector<GameObject*> before(bubble->children.begin(), bubble->children.end());
    label.reset();
    EXPECT_EQ(std::vector<GameObject*>(bubble->children.begin(), bubble->children.end()), before)
        << "the parent keeps them";

    // Moved to another parent and back to none: the label deletes them again.
    auto other = std::make_unique<Label>(fontFile(), "9");
    other->parent = bubble;
    other->attachToParent();
    other->parent = nullptr;
    // With no parent set, the same call takes the character back from the bubble.
    other->attachToParent();
    EXPECT_EQ(other->characters.front().node->parent, nullptr);
    // These three are what the first label left behind. The "9" joined them for a moment and has
    // gone again.
    EXPECT_EQ(bubble->children.size(), 3u);
}

TEST_F(LabelTest, DrawsOneQuadPerCharacterFromTheFontsImage)
{
    Label label("Resources/Textures/ScoreFont.json", "A1");
    label.setScale(32.0f, 32.0f);
    bed.frame();
    const auto draws = bed.meshDraws();
    ASSERT_EQ(draws.size(), 2u);
    const Font& font = *label.font;
    auto glyphIt = label.characters.begin();
    // Draws come in text order, so the iterator over the characters can move along with them.
    for (const auto& draw : draws) {
        EXPECT_EQ(bed.texturePath(draw), "Resources/Textures/ScoreFont.png");
        const Mesh& glyphMesh = *font.findGlyph(glyphIt->letter)->mesh;
        ASSERT_TRUE(draw.meshData);
        ASSERT_EQ(draw.meshData->vertices.size(), glyphMesh.vertices.size());
        for (std::size_t v = 0; v < glyphMesh.vertices.size(); ++v) {
            // Comparing texture coordinates shows that each quad carries its own letter's part of
            // the image, not merely some quad of the right size.
            EXPECT_EQ(draw.meshData->vertices[v].u, glyphMesh.vertices[v].u);
            EXPECT_EQ(draw.meshData->vertices[v].v, glyphMesh.vertices[v].v);
        }
        ++glyphIt;
    }
    // Side by side, centred: the left one's centre left of the origin, the right one's right of it.
    const auto left = testsupport::clipPosition(draws[0], 0.0f, 0.0f);
    const auto right = testsupport::clipPosition(draws[1], 0.0f, 0.0f);
    EXPECT_LT(left.first, 0.0f);
    EXPECT_GT(right.first, 0.0f);
}

} // namespace
} // namespace DEVizedu2
