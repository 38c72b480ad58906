/*
 * Checks how a JSON font file becomes glyphs: the image name, the proportions worked out from each
 * letter's texture rectangle, the lookup by character and the quad mesh behind each glyph. The
 * first three tests run without a graphics system, which is enough for widths and lookup. The last
 * one needs a core, because glyph meshes are filled only if graphics exist when the font is made.
 * Fonts are built directly, except where the resource manager's sharing is under test.
 */
#include "engine/graphics/Font.h"

#include <gtest/gtest.h>

#include "engine/resources/ResourceManager.h"
#include "tests/support/FontFixtures.h"
#include "tests/support/TempFolder.h"
#include "tests/support/HeadlessCore.h"

namespace DEVizedu2 {
namespace {

constexpr const char* ScoreFontFile = "Resources/Textures/ScoreFont.json";

TEST(FontTest, ReadsTheGameFontsImageDimensionsAndEveryPrintableLetter)
{
    Font font(ScoreFontFile);
    EXPECT_EQ(font.imageFile, "Resources/Textures/ScoreFont.png");
    EXPECT_EQ(font.dimensions.x, 1024.0f);
    EXPECT_EQ(font.dimensions.y, 256.0f);
    EXPECT_EQ(font.glyphs.size(), 95u);
    // Codes 32 to 126 are the 95 letters counted above. Each has height 1, so its width is really
    // its width-to-height ratio.
    for (char c = 32; c < 127; ++c) {
        const Glyph* glyph = font.findGlyph(c);
        ASSERT_NE(glyph, nullptr) << c;
        EXPECT_GT(glyph->width, 0.0f) << c;
        EXPECT_EQ(glyph->height, 1.0f);
    }
    // The space spans u 0 to 0.017578125 and v 0 to 0.1640625.
    EXPECT_NEAR(font.findGlyph(' ')->width, 0.017578125f / 0.1640625f, 1e-6f);
    // Tab is code 9, below the first letter of the file, so the lookup answers null instead of a
    // substitute glyph.
    EXPECT_EQ(font.findGlyph('\t'), nullptr);
}

TEST(FontTest, CornersLettersAndOddEntries)
{
    testsupport::TempFolder folder;
    const std::string file = folder.write("odd.json", R"({
  "File": "Resources/Textures/ScoreFont.png",
  "Values": [
    {"Letter": {"Char": "a", "UpperLeft": {"x": 0.1, "y": 0.2}, "LowerRight": {"x": 0.3, "y": 0.6}}},
    {"Letter": {"Char": "b", "LowerRight": {"x": 0.5, "y": 0.6}}},
    {"Letter": {"Char": "a", "UpperLeft": {"x": 0.0, "y": 0.0}, "LowerRight": {"x": 1.0, "y": 0.1}}},
    {"Letter": {"Char": "cd", "UpperLeft": {"x": 0.0, "y": 0.0}, "LowerRight": {"x": 0.2, "y": 0.8}}},
    {"Letter": {"Char": "", "UpperLeft": {"x": 0.0, "y": 0.0}, "LowerRight": {"x": 0.2, "y": 0.8}}},
    {"Letter": {"Char": "-", "UpperLeft": {"x": 0.0, "y": 0.5}, "LowerRight": {"x": 0.4, "y": 0.5}}},
    {"NotALetter": {}}
  ]
})");
    // Widths are the u span over the v span. The first "a" gives 0.2 / 0.4 = 0.5, while its repeat
    // would give 10. "b" takes over the corner (0.1, 0.2) and gives 0.4 / 0.4 = 1. "cd" gives 0.2
    // / 0.8 = 0.25.
    Font font(file);
    EXPECT_EQ(font.dimensions.x, 0.0f) << "no Dimensions";
    EXPECT_NEAR(font.findGlyph('a')->width, 0.5f, 1e-6f) << "a letter given twice keeps its first glyph";
    EXPECT_NEAR(font.findGlyph('b')->width, 1.0f, 1e-6f) << "upper-left corner kept from the letter before";
    EXPECT_NEAR(font.findGlyph('c')->width, 0.25f, 1e-6f) << "the first character of Char";
    EXPECT_EQ(font.findGlyph('d'), nullptr);
    ASSERT_NE(font.findGlyph('-'), nullptr);
    // The v span is 0 here, so the division is avoided and the width is 0.
    EXPECT_EQ(font.findGlyph('-')->width, 0.0f) << "a rectangle of no height";
    // These are a, b, c and the dash. The repeated "a", the empty Char and the entry without a
    // Letter add nothing.
    EXPECT_EQ(font.glyphs.size(), 4u);
}

TEST(FontTest, AFontFileThatDoesNotOpenGivesNoFont)
{
    EXPECT_FALSE(ResourceManager::get<Font>("Resources/Textures/NoSuchFont.json"));
    ASSERT_TRUE(ResourceManager::get<Font>(ScoreFontFile));
    // Asking twice gives the same font, not a second load.
    EXPECT_EQ(ResourceManager::get<Font>(ScoreFontFile), ResourceManager::get<Font>(ScoreFontFile));
    ResourceManager::unloadAll();
}

TEST(FontTest, EachGlyphIsAUnitQuadOverItsRectangleUploadedWithAGraphicsSystem)
{
    // Must come before the core below, since it shows the state without graphics.
    Font withoutGraphics(ScoreFontFile);
    EXPECT_TRUE(withoutGraphics.findGlyph('A')->mesh->triangles.empty()) << "meshes stay empty without graphics";

    testsupport::HeadlessCore core;
    Font font(ScoreFontFile);
    Font fixture("");
    // The arguments are left u, top v, right u and bottom v, so the width is 0.5 / 0.125 = 4.
    fixture.makeGlyph('x', 0.25f, 0.5f, 0.75f, 0.625f);
    const Glyph& glyph = *fixture.findGlyph('x');
    EXPECT_NEAR(glyph.width, 4.0f, 1e-6f);
    ASSERT_EQ(glyph.mesh->triangles.size(), 2u);
    const MeshTriangle& first = glyph.mesh->triangles[0];
    const MeshTriangle& second = glyph.mesh->triangles[1];
    // (position | texture coordinates) of the six corners.
    const MeshVertex expected[6] = {{-0.5f, 0.5f, 0, 0.25f, 0.5f}, {-0.5f, -0.5f, 0, 0.25f, 0.625f},
                                    {0.5f, -0.5f, 0, 0.75f, 0.625f}, {0.5f, -0.5f, 0, 0.75f, 0.625f},
                                    {0.5f, 0.5f, 0, 0.75f, 0.5f},    {-0.5f, 0.5f, 0, 0.25f, 0.5f}};
    for (int i = 0; i < 6; ++i) {
        // Corners 0 to 2 belong to the first triangle and 3 to 5 to the second.
        const MeshVertex& corner = (i < 3 ? first : second).corners[i % 3];
        EXPECT_EQ(corner.x, expected[i].x) << i;
        EXPECT_EQ(corner.y, expected[i].y) << i;
        EXPECT_EQ(corner.u, expected[i].u) << i;
        EXPECT_EQ(corner.v, expected[i].v) << i;
    }
    // Two of the six corners repeat a position, which leaves four vertices.
    EXPECT_EQ(glyph.mesh->vertices.size(), 4u);
    EXPECT_TRUE(glyph.mesh->handle) << "uploaded";
    EXPECT_TRUE(font.findGlyph('A')->mesh->handle);
}

} // namespace
} // namespace DEVizedu2
