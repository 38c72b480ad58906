/*
 * Checks what a JSON writer builds, either by comparing the saved text exactly or by reading it
 * back through JSONReader. Calling begin opens a container, an array for true and an object for
 * false, and values go into the innermost open one. The name comes last: end closes the container
 * and stores it under that name in its parent. Each begin here is therefore paired with an end
 * before the text is saved.
 */
#include "engine/serialization/JSONWriter.h"

#include "engine/serialization/JSONReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace DEVizedu2 {
namespace {

std::string saved(JSONWriter& writer)
{
    std::ostringstream out;
    writer.save(out);
    return out.str();
}

TEST(JSONWriterTest, NestedObjectSavedWithTwoSpaceIndentAndFinalLineEnd)
{
    JSONWriter writer;
    writer.write("zeta", 1);
    writer.begin(false);
    writer.write("flag", true);
    writer.end("alpha");
    // Members come out in name order; an object member opens on its own line.
    EXPECT_EQ(saved(writer), "{\n"
                             "  \"alpha\" : \n"
                             "  {\n"
                             "    \"flag\" : true\n"
                             "  },\n"
                             "  \"zeta\" : 1\n"
                             "}\n");
}

TEST(JSONWriterTest, WhatIsWrittenReadsBackEqual)
{
    JSONWriter writer;
    writer.write("Flag", false);
    writer.write("Name", std::string("Resources/error.png"));
    writer.write("Label", "Zarkin");
    writer.write("Ratio", 0.1);
    // 0.3f widened to double is not the double 0.3. The saved digits must be enough that narrowing
    // the value on reading gives exactly the same float, since it is compared with plain equality.
    writer.write("Scale", static_cast<double>(0.3f));
    // Above the int maximum of 2147483647, so this value survives only if unsigned numbers are
    // kept as such.
    writer.write("Count", 4000000000u);
    writer.write("Offset", -12);
    writer.begin(false);
    writer.write("x", 1.5);
    writer.write("y", -2.25);
    writer.end("Position");
    writer.begin(true);
    writer.append(true);
    writer.append(std::string("two"));
    writer.append("three");
    writer.append(4.5);
    writer.append(5u);
    writer.append(-6);
    writer.begin(false);
    writer.write("inner", 7);
    // This object is an element of the open array and so has no name to be stored under; it lands
    // after the six scalars, at index 6.
    writer.end(nullptr);
    writer.end("List");

    JSONReader reader;
    std::istringstream in(saved(writer));
    reader.parse(in);

    bool flag = true;
    std::string name, label;
    double ratio = 0.0;
    float scale = 0.0f;
    unsigned count = 0;
    int offset = 0;
    reader.read("Flag", flag);
    reader.read("Name", name);
    reader.read("Label", label);
    reader.read("Ratio", ratio);
    reader.read("Scale", scale);
    reader.read("Count", count);
    reader.read("Offset", offset);
    EXPECT_FALSE(flag);
    EXPECT_EQ(name, "Resources/error.png");
    EXPECT_EQ(label, "Zarkin");
    EXPECT_EQ(ratio, 0.1);
    EXPECT_EQ(scale, 0.3f);
    EXPECT_EQ(count, 4000000000u);
    EXPECT_EQ(offset, -12);

    ASSERT_TRUE(reader.enter("Position", VirtualReader::KindObject));
    float x = 0.0f, y = 0.0f;
    reader.read("x", x);
    reader.read("y", y);
    EXPECT_EQ(x, 1.5f);
    EXPECT_EQ(y, -2.25f);
    reader.leave();

    ASSERT_TRUE(reader.enter("List", VirtualReader::KindArray));
    ASSERT_EQ(reader.size(), 7u);
    bool first = false;
    std::string second, third;
    double fourth = 0.0;
    unsigned fifth = 0;
    int sixth = 0, inner = 0;
    reader.readAt(0, first);
    reader.readAt(1, second);
    reader.readAt(2, third);
    reader.readAt(3, fourth);
    reader.readAt(4, fifth);
    reader.readAt(5, sixth);
    EXPECT_TRUE(first);
    EXPECT_EQ(second, "two");
    EXPECT_EQ(third, "three");
    EXPECT_EQ(fourth, 4.5);
    EXPECT_EQ(fifth, 5u);
    EXPECT_EQ(sixth, -6);
    ASSERT_TRUE(reader.enterIndex(6, VirtualReader::KindObject));
    reader.read("inner", inner);
    EXPECT_EQ(inner, 7);
}

// The second write also changes the kind of value, from number to text. The saved object must hold
// one member, not two of the same name.
TEST(JSONWriterTest, WriteReplacesAMemberOfTheSameName)
{
    JSONWriter writer;
    writer.write("Level", 1);
    writer.write("Level", std::string("two"));
    EXPECT_EQ(saved(writer), "{\n  \"Level\" : \"two\"\n}\n");
}

// A call that does not suit the open container is dropped without closing it or changing its kind,
// so the calls after it still work.
TEST(JSONWriterTest, ValuesGoOnlyWhereTheyFit)
{
    JSONWriter writer;
    writer.append(1);      // the root is an object: no element
    writer.end("ignored"); // the root stays open
    EXPECT_TRUE(writer.isObject());
    writer.begin(true);
    EXPECT_TRUE(writer.isArray());
    writer.write("name", 2); // an array has no members
    writer.append(3);
    writer.end("List");
    writer.write(nullptr, 4);
    // A null text pointer adds no member at all, neither a null nor an empty string. The cast
    // makes the argument a text pointer and not a bare nullptr.
    writer.write("Text", static_cast<const char*>(nullptr));
    EXPECT_EQ(saved(writer), "{\n  \"List\" : [ 3 ]\n}\n");
}

} // namespace
} // namespace DEVizedu2
