/*
 * Checks that readVec2 overwrites only the components it finds under the named object and then
 * returns the reader to where it stood. The target starts at 7 and 8, values found in no document,
 * so a kept component is recognisable.
 */
#include "engine/serialization/Vec2Json.h"

#include <gtest/gtest.h>

#include "tests/support/JsonText.h"

namespace {

using DEVizedu2::Vec2;

TEST(Vec2JsonTest, ReadVec2ReadsWhatIsThereAndLeavesTheRest)
{
    struct Case {
        const char* text;
        Vec2 expected;
    };
    const Case cases[] = {
        {R"({"P": {"x": 3, "y": -4}})", {3, -4}},
        {R"({"P": {"y": -4}})", {7, -4}},
        {R"({"P": {}})", {7, 8}},
        {R"({"Q": {"x": 3, "y": -4}})", {7, 8}},
        {R"({"P": 5})", {7, 8}},
        {R"({"P": [1, 2]})", {7, 8}},
    };
    for (const Case& c : cases) {
        auto s = testsupport::parseJson(c.text);
        Vec2 out{7, 8};
        DEVizedu2::readVec2(*s->reader, "P", out);
        EXPECT_FLOAT_EQ(out.x, c.expected.x) << c.text;
        EXPECT_FLOAT_EQ(out.y, c.expected.y) << c.text;
        // The reader is back at the document, whatever happened.
        EXPECT_TRUE(s->reader->hasKey(s->reader->hasKey("P") ? "P" : "Q")) << c.text;
    }
}

} // namespace
