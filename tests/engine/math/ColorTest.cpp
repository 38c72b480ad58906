/*
 * Checks that colours survive a trip through the JSON serializer, that reading overwrites just the
 * channels the text supplies, and that scaling reaches all four channels. The read cases parse
 * literal text; the round trip writes into a stream that a second serializer, in read mode, then
 * parses.
 */
#include "engine/math/Color.h"

#include "engine/serialization/JSONReader.h"
#include "engine/serialization/Serializer.h"
#include "tests/support/JsonText.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>

namespace DEVizedu2 {
namespace {


TEST(ColorTest, ReadColorReadsPresentChannelsOnly)
{
    struct Case {
        const char* json;
        std::array<float, 4> expected;
    };
    const Case cases[] = {
        {R"({"Color": {"x": 0.1, "y": 0.2, "z": 0.3, "w": 0.4}})", {0.1f, 0.2f, 0.3f, 0.4f}},
        {R"({"Color": {"y": 0.5}})", {9, 0.5f, 9, 9}},
        {R"({"Other": {"x": 0.1}})", {9, 9, 9, 9}},
        {R"({"Color": [0.1, 0.2, 0.3, 0.4]})", {9, 9, 9, 9}},
        {R"({"Color": 1})", {9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        const auto serializer = testsupport::parseJson(c.json);
        // 9 lies outside the values in the table, so a channel left alone can't pass for one that
        // was read: {"y": 0.5} must give 9, 0.5, 9, 9.
        float out[4] = {9, 9, 9, 9};
        readColor(out, "Color", *serializer);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(out[i], c.expected[i]) << c.json << " channel " << i;
        // The cursor is back where it was.
        EXPECT_TRUE(serializer->reader->isObject());
        EXPECT_EQ(serializer->reader->size(), 1u);
    }
}

TEST(ColorTest, WrittenColorReadsBack)
{
    Serializer writing(Serializer::WriteMode);
    writing.writer->begin(false);
    writeColor(writing, Color{0.25f, 0.5f, 0.75f, 1.0f});
    // The name is given when the object is closed, and readColor must ask for the same one.
    writing.writer->end("Color");
    std::stringstream text;
    writing.writer->save(text);

    Serializer reading(Serializer::ReadMode);
    reading.reader->parse(text);
    Color color{1, 1, 1, 1};
    readColor(color, "Color", reading);
    EXPECT_EQ(color.r, 0.25f);
    EXPECT_EQ(color.g, 0.5f);
    EXPECT_EQ(color.b, 0.75f);
    EXPECT_EQ(color.a, 1.0f);
}

TEST(ColorTest, ScalingIncludesAlpha)
{
    Color color{0.5f, 1.0f, 0.25f, 0.8f};
    color *= 0.5f;
    EXPECT_EQ(color.r, 0.25f);
    EXPECT_EQ(color.g, 0.5f);
    EXPECT_EQ(color.b, 0.125f);
    // Halving a float changes just its exponent, so even 0.8 to 0.4 compares exactly.
    EXPECT_EQ(color.a, 0.4f);
}

} // namespace
} // namespace DEVizedu2
