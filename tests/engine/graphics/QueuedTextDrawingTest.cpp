// Texts queued through the renderer's drawText, as the recording device sees them drawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/DX9Renderer.h"
#include "engine/graphics/GraphicsSystem.h"
#include "tests/support/GraphicsTestBed.h"

namespace {

using platform::headless::RecordedDraw;
using testsupport::clipPosition;
using testsupport::GraphicsTestBed;

constexpr const char* FontPicture = "Resources/Textures/TextFont.png";

std::vector<RecordedDraw> letterDraws(GraphicsTestBed& bed)
{
    std::vector<RecordedDraw> letters;
    for (const RecordedDraw& draw : bed.meshDraws()) {
        if (bed.texturePath(draw) == FontPicture) {
            letters.push_back(draw);
        }
    }
    return letters;
}

// The client pixel of a quad corner ((-0.5, 0.5) is the top left), from the draw's clip position.
std::pair<float, float> pixelOf(const RecordedDraw& draw, float x, float y, float width, float height)
{
    const auto [clipX, clipY] = clipPosition(draw, x, y);
    return {(clipX + 1.0f) * 0.5f * width, (1.0f - clipY) * 0.5f * height};
}

TEST(QueuedTextDrawingTest, EachTextIsDrawnWhiteInQueueOrderFromItsTopLeftInALineTwentyHighThenForgotten)
{
    GraphicsTestBed bed;
    bed.frame();
    bed.renderer().drawText(10, 30, "Hi");
    bed.renderer().drawText(600, 400, "!");
    bed.frame();
    const std::vector<RecordedDraw> letters = letterDraws(bed);
    ASSERT_EQ(letters.size(), 3u);

    const auto [left, top] = pixelOf(letters[0], -0.5f, 0.5f, 1280.0f, 720.0f);
    const auto [right, bottom] = pixelOf(letters[0], 0.5f, -0.5f, 1280.0f, 720.0f);
    EXPECT_NEAR(left, 10.0f, 0.01f);
    EXPECT_NEAR(top, 30.0f, 0.01f);
    EXPECT_NEAR(bottom, 50.0f, 0.01f);
    EXPECT_GT(right, left);
    // The second letter starts where the first ends; the next text at its own corner.
    EXPECT_NEAR(pixelOf(letters[1], -0.5f, 0.5f, 1280.0f, 720.0f).first, right, 0.01f);
    EXPECT_NEAR(pixelOf(letters[2], -0.5f, 0.5f, 1280.0f, 720.0f).first, 600.0f, 0.01f);
    EXPECT_NEAR(pixelOf(letters[2], -0.5f, 0.5f, 1280.0f, 720.0f).second, 400.0f, 0.01f);
    for (const RecordedDraw& letter : letters) {
        const platform::EffectValue* color = letter.parameter("color");
        ASSERT_NE(color, nullptr);
        ASSERT_EQ(color->count, 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(color->floats[i], 1.0f);
        }
        // Over the whole window, not the letterboxed view.
        EXPECT_EQ(letter.viewport.width, 1280);
    }
    // The letters come after everything else of the frame.
    EXPECT_EQ(bed.texturePath(bed.meshDraws().back()), FontPicture);

    bed.frame();
    EXPECT_TRUE(letterDraws(bed).empty());
    EXPECT_TRUE(bed.renderer().textQueue.empty());
}

TEST(QueuedTextDrawingTest, AClientOfAnotherSizeKeepsTheTextInPixels)
{
    GraphicsTestBed bed({.clientWidth = 800, .clientHeight = 600});
    bed.renderer().drawText(0, 0, "A");
    bed.frame();
    const std::vector<RecordedDraw> letters = letterDraws(bed);
    ASSERT_EQ(letters.size(), 1u);
    const auto [left, top] = pixelOf(letters[0], -0.5f, 0.5f, 800.0f, 600.0f);
    const auto [right, bottom] = pixelOf(letters[0], 0.5f, -0.5f, 800.0f, 600.0f);
    EXPECT_NEAR(left, 0.0f, 0.01f);
    EXPECT_NEAR(top, 0.0f, 0.01f);
    EXPECT_NEAR(bottom, 20.0f, 0.01f);
    EXPECT_GT(right - left, 5.0f);
    EXPECT_LT(right - left, 20.0f);
}

} // namespace
