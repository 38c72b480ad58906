/*
 * Exercises a JSON reader that keeps a cursor on one value of the document: what it converts into
 * a typed target, when it leaves the target alone, and how entering and leaving values moves the
 * cursor. Most tests build a fresh reader, fill it from a literal through parseText, and read into
 * variables preset to a telltale value, so an untouched target is visible. The two conversion
 * tests share one table, which is applied to six target types. Order matters: a successful enter
 * needs a leave before a sibling of that value can be read, while a refused one needs none.
 */
#include "engine/serialization/JSONReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

namespace DEVizedu2 {
namespace {

// Drops the problem text that parse returns, so tests on broken input can go on to check what was
// read. The stream dies when this function returns; later reads work from the reader's own tree.
void parseText(JSONReader& reader, const std::string& text)
{
    std::istringstream in(text);
    reader.parse(in, "test");
}

// What reading one JSON value gives each target type; nullopt: the target keeps its value.
struct ConversionCase {
    const char* json; // the member's value, or null for a member that is not there
    std::optional<bool> asBool;
    std::optional<std::string> asString;
    std::optional<double> asDouble;
    std::optional<float> asFloat;
    std::optional<unsigned> asUnsigned;
    std::optional<int> asInt;
};

// In a row, {} means nullopt (target kept), whereas "" is a real result, the empty string.
// Fractions are cut toward zero: 2.9 gives 2, and -2.9 gives the int -2 but no unsigned. Range
// decides too: 4294967295 fits unsigned but is above the int maximum of 2147483647, and 1e300 fits
// only a double. A null value sets zero, false or empty text, unlike a missing member. Text never
// becomes a number, not even "12", and it is true whenever it is not empty, even for "false".
const ConversionCase ConversionCases[] = {
    {nullptr, {}, {}, {}, {}, {}, {}},
    {"null", false, "", 0.0, 0.0f, 0u, 0},
    {"2.9", true, {}, 2.9, 2.9f, 2u, 2},
    {"-2.9", true, {}, -2.9, -2.9f, {}, -2},
    {"-3", true, {}, -3.0, -3.0f, {}, -3},
    {"0", false, {}, 0.0, 0.0f, 0u, 0},
    {"4294967295", true, {}, 4294967295.0, 4294967295.0f, 4294967295u, {}},
    {"-2147483648", true, {}, -2147483648.0, -2147483648.0f, {}, std::numeric_limits<int>::min()},
    {"1e300", true, {}, 1e300, {}, {}, {}},
    {"true", true, "true", 1.0, 1.0f, 1u, 1},
    {"false", false, "false", 0.0, 0.0f, 0u, 0},
    {"\"yes\"", true, "yes", {}, {}, {}, {}},
    {"\"false\"", true, "false", {}, {}, {}, {}},
    {"\"\"", false, "", {}, {}, {}, {}},
    {"\"12\"", true, "12", {}, {}, {}, {}},
    {"[1]", {}, {}, {}, {}, {}, {}},
    {"{\"a\": 1}", {}, {}, {}, {}, {}, {}},
};

// Reads with two different starting values, so a target left unchanged is told apart from one that was
// set to a value equal to where it started.
template <class T, class ReadFn>
void expectConversion(ReadFn read, const std::optional<T>& expected, T first, T second, const char* json)
{
    // Starting a bool only at false could not tell a read that gave false from no read at all; the
    // second pass, starting at true, does. When nothing is expected, value_or gives back the start
    // of that pass, so both outcomes share one comparison.
    for (T start : {first, second}) {
        T target = start;
        read(target);
        EXPECT_EQ(target, expected.value_or(start)) << "value " << (json ? json : "(missing)");
    }
}

// ReadFn must accept a reference to each of the six types, hence the generic lambdas at the call
// sites. T is spelled out because "a" and "b" would otherwise be deduced as const char* and clash
// with std::string. Apart from bool, no starting value appears as a result in the table, so a kept
// target cannot pass for a converted one.
template <class ReadFn>
void expectAllConversions(ReadFn read, const ConversionCase& c)
{
    expectConversion<bool>(read, c.asBool, false, true, c.json);
    expectConversion<std::string>(read, c.asString, "a", "b", c.json);
    expectConversion<double>(read, c.asDouble, 7.5, -7.5, c.json);
    expectConversion<float>(read, c.asFloat, 7.5f, -7.5f, c.json);
    expectConversion<unsigned>(read, c.asUnsigned, 7u, 8u, c.json);
    expectConversion<int>(read, c.asInt, 7, 8, c.json);
}

// A row such as 2.9 becomes {"v": 2.9}. For the missing row the object still holds another member,
// so the lookup has to fail on the name and not because the object is empty. One reader serves all
// twelve reads of a row, so a read must not alter the document either.
TEST(JSONReaderTest, ReadByKeyConvertsOrLeavesTheTarget)
{
    for (const ConversionCase& c : ConversionCases) {
        JSONReader reader;
        parseText(reader, c.json ? std::string("{\"v\": ") + c.json + "}" : "{\"other\": 1}");
        expectAllConversions([&](auto& target) { reader.read("v", target); }, c);
    }
}

TEST(JSONReaderTest, ReadAtConvertsOrLeavesTheTarget)
{
    for (const ConversionCase& c : ConversionCases) {
        JSONReader reader;
        // A missing member stands for an index at the end of the array.
        parseText(reader, c.json ? std::string("[") + c.json + "]" : "[]");
        // The expectations are the same as for reading by key, so a conversion rule changed for
        // only one of the two ways of reading fails here or in the test above.
        expectAllConversions([&](auto& target) { reader.readAt(0, target); }, c);
    }
}

TEST(JSONReaderTest, ReadOnTheWrongContainerLeavesTheTarget)
{
    JSONReader reader;
    // The member named "0" is bait: if an index were looked up as a name, readAt(0) would give 9
    // and not leave -1.
    parseText(reader, R"({"list": [5, 6], "0": 9})");
    int value = -1;
    reader.readAt(0, value); // the root is an object
    EXPECT_EQ(value, -1);
    ASSERT_TRUE(reader.enter("list", VirtualReader::KindArray));
    reader.read("0", value); // an array has no members
    EXPECT_EQ(value, -1);
    reader.read(nullptr, value);
    EXPECT_EQ(value, -1);
    // A read that succeeds at the end shows that the refusals came from the wrong container or
    // name, and that the cursor was still on the list.
    reader.readAt(1, value);
    EXPECT_EQ(value, 6);
}

// Kinds must match exactly: a null is entered only as KindNull, and a missing member does not
// count as a null.
TEST(JSONReaderTest, EnterChecksTheKindAndLeavesTheCursorOnMismatch)
{
    JSONReader reader;
    parseText(reader, R"({"obj": {"x": 1}, "arr": [{"y": 2}, 3], "nul": null, "num": 5, "str": "s"})");

    struct EnterCase {
        const char* name;
        int kind;
        bool entered;
    };
    const EnterCase cases[] = {
        {"obj", VirtualReader::KindObject, true},  {"obj", VirtualReader::KindArray, false},
        {"arr", VirtualReader::KindArray, true},   {"arr", VirtualReader::KindObject, false},
        {"nul", VirtualReader::KindNull, true},    {"nul", VirtualReader::KindObject, false},
        {"num", VirtualReader::KindObject, false}, {"num", VirtualReader::KindNull, false},
        {"str", VirtualReader::KindArray, false},  {"missing", VirtualReader::KindObject, false},
        {"missing", VirtualReader::KindNull, false},
    };
    for (const EnterCase& c : cases) {
        EXPECT_EQ(reader.enter(c.name, c.kind), c.entered) << c.name << " kind " << c.kind;
        // Leaving after a refusal as well would hide a cursor that had moved although enter
        // returned false.
        if (c.entered) {
            reader.leave();
        }
        // Either way the cursor is back on the root.
        ASSERT_TRUE(reader.isObject());
        // Five members identify the root, since "obj" has only one, and also show that asking for
        // "missing" added nothing. A fatal check is used because the remaining cases make sense
        // only from the root.
        ASSERT_EQ(reader.size(), 5u);
    }
}

// A lookup that inserted a null member for an unknown name would do quiet damage: by the
// conversion table a null reads as 0, so the default of 4.5 would be lost. Hence the checks on the
// key and the size before the read.
TEST(JSONReaderTest, FailedEnterAddsNoMemberSoDefaultsSurvive)
{
    JSONReader reader;
    parseText(reader, R"({"a": 1})");
    EXPECT_FALSE(reader.enter("Speed", VirtualReader::KindObject));
    EXPECT_FALSE(reader.enter("Speed", VirtualReader::KindArray));
    EXPECT_FALSE(reader.hasKey("Speed"));
    EXPECT_EQ(reader.size(), 1u);
    float speed = 4.5f;
    reader.read("Speed", speed);
    EXPECT_EQ(speed, 4.5f);
}

TEST(JSONReaderTest, ElementsReadInAnyOrderAndFromEitherArrayAreTheRightOnes)
{
    // Reading in order steps along the array; every other order, and switching arrays, must still find
    // the element asked for, and a new document must not be read through the old one's place.
    JSONReader reader;
    parseText(reader, R"({"a": [10, 11, 12, 13], "b": [20, 21]})");
    struct Read {
        const char* array;
        unsigned index;
        int expected; // -1: no such element, the target is left as it was
    };
    // The sequence covers a step forward, the same index twice, one past the end (4 of 4) followed
    // by a valid index, a jump back to 0, and switches between "a" and "b" in mid-array. The array
    // is left and entered again around each read.
    const Read reads[] = {
        {"a", 0, 10}, {"a", 1, 11}, {"a", 1, 11}, {"a", 2, 12}, {"a", 3, 13}, {"a", 4, -1}, {"a", 2, 12},
        {"a", 0, 10}, {"b", 0, 20}, {"b", 1, 21}, {"a", 1, 11}, {"a", 2, 12}, {"b", 1, 21}, {"a", 3, 13},
    };
    for (const Read& read : reads) {
        ASSERT_TRUE(reader.enter(read.array, VirtualReader::KindArray));
        int value = -1;
        reader.readAt(read.index, value);
        EXPECT_EQ(value, read.expected) << read.array << "[" << read.index << "]";
        reader.leave();
    }
    // The last leave put the cursor on the root, so this replaces the whole document. The old "a"
    // held 10 and 11 at these indices, so a stale position would show up as one of those values.
    parseText(reader, R"({"a": [30, 31]})");
    ASSERT_TRUE(reader.enter("a", VirtualReader::KindArray));
    int value = 0;
    reader.readAt(0, value);
    EXPECT_EQ(value, 30);
    reader.readAt(1, value);
    EXPECT_EQ(value, 31);
}

TEST(JSONReaderTest, EnterIndexWalksArraysOnly)
{
    JSONReader reader;
    parseText(reader, R"({"arr": [{"y": 2}, 3, [4]], "obj": {"k": {}}})");

    EXPECT_FALSE(reader.enterIndex(0, VirtualReader::KindObject)); // the root is an object, not an array
    ASSERT_TRUE(reader.isObject());

    ASSERT_TRUE(reader.enter("arr", VirtualReader::KindArray));
    EXPECT_EQ(reader.size(), 3u);
    // Valid indices run from 0 to size() - 1, so 3 is the first one refused for three elements.
    EXPECT_FALSE(reader.enterIndex(3, VirtualReader::KindObject)); // at the end
    EXPECT_FALSE(reader.enterIndex(1, VirtualReader::KindObject)); // a number
    EXPECT_FALSE(reader.enterIndex(0, VirtualReader::KindArray));
    EXPECT_TRUE(reader.isArray());
    EXPECT_EQ(reader.size(), 3u); // nothing was appended

    ASSERT_TRUE(reader.enterIndex(0, VirtualReader::KindObject));
    int y = 0;
    reader.read("y", y);
    EXPECT_EQ(y, 2);
    // One leave goes up one level, back to "arr", which is why element 2 can be entered next
    // without naming the array again.
    reader.leave();
    ASSERT_TRUE(reader.enterIndex(2, VirtualReader::KindArray));
    int four = 0;
    reader.readAt(0, four);
    EXPECT_EQ(four, 4);
    reader.leave();
    // Leaves "arr" itself; "obj" is a member of the root and could not be found from inside the
    // array.
    reader.leave();

    ASSERT_TRUE(reader.enter("obj", VirtualReader::KindObject));
    EXPECT_FALSE(reader.enterIndex(0, VirtualReader::KindObject)); // an object with one member
    EXPECT_TRUE(reader.isObject());
}

// A cursor may stand on a null, which is neither array nor object; size and key queries there
// answer 0 and false.
TEST(JSONReaderTest, SizeAndKeysOfScalarsAndNulls)
{
    JSONReader reader;
    parseText(reader, R"({"nul": null, "list": [1, 2]})");
    EXPECT_TRUE(reader.hasKey("nul")); // a null member counts as present
    EXPECT_FALSE(reader.hasKey(nullptr));
    ASSERT_TRUE(reader.enter("nul", VirtualReader::KindNull));
    EXPECT_EQ(reader.size(), 0u);
    EXPECT_FALSE(reader.isArray());
    EXPECT_FALSE(reader.isObject());
    EXPECT_FALSE(reader.hasKey("anything"));
    reader.leave();
    ASSERT_TRUE(reader.enter("list", VirtualReader::KindArray));
    // Element 0 exists, but hasKey looks for member names only.
    EXPECT_FALSE(reader.hasKey("0"));
}

// One enter is followed by three leaves, two of them surplus. They must neither drop the root, or
// "c" would not be found, nor be counted against the next enter.
TEST(JSONReaderTest, LeaveAtTheRootDoesNothing)
{
    JSONReader reader;
    parseText(reader, R"({"a": {"b": 2}, "c": 3})");
    ASSERT_TRUE(reader.enter("a", VirtualReader::KindObject));
    reader.leave();
    reader.leave();
    reader.leave();
    int c = 0;
    reader.read("c", c);
    EXPECT_EQ(c, 3);
    ASSERT_TRUE(reader.enter("a", VirtualReader::KindObject));
    int b = 0;
    reader.read("b", b);
    EXPECT_EQ(b, 2);
}

// The text stops with both the array and the object unclosed. Values completed before that point
// stay readable, and the open array can be entered with its two elements.
TEST(JSONReaderTest, TruncatedDocumentKeepsThePartRead)
{
    JSONReader reader;
    parseText(reader, R"({"a": 1, "b": [1, 2)");
    int a = 0;
    reader.read("a", a);
    EXPECT_EQ(a, 1);
    ASSERT_TRUE(reader.enter("b", VirtualReader::KindArray));
    EXPECT_EQ(reader.size(), 2u);
    int second = 0;
    reader.readAt(1, second);
    EXPECT_EQ(second, 2);
}

// Comments stand before the root, before a member name and after a comma, in both the line and the
// block form.
TEST(JSONReaderTest, CommentsAreAccepted)
{
    JSONReader reader;
    parseText(reader, "// settings\n{\n  /* speed */ \"Speed\": 3.5, // per second\n  \"On\": true\n}\n");
    float speed = 0.0f;
    bool on = false;
    reader.read("Speed", speed);
    reader.read("On", on);
    EXPECT_EQ(speed, 3.5f);
    EXPECT_TRUE(on);
}

TEST(JSONReaderTest, UnreadableInputLeavesEveryTarget)
{
    // Thousands of arrays opened and none closed: parse has to come back from this like from any
    // other bad text, with nothing to read.
    const std::string deepNesting(5000, '[');
    for (const std::string& text : {std::string(), std::string("not json at all"), deepNesting}) {
        JSONReader reader;
        parseText(reader, text);
        int value = 7;
        reader.read("value", value);
        reader.readAt(0, value);
        EXPECT_EQ(value, 7);
        EXPECT_FALSE(reader.enter("value", VirtualReader::KindObject));
    }

    JSONReader reader;
    // Assumes the path does not exist under the working directory, so parse receives a stream
    // already in a failed state.
    std::ifstream unopened("no/such/file.json");
    reader.parse(unopened, "no/such/file.json");
    int value = 7;
    reader.read("value", value);
    EXPECT_EQ(value, 7);
}

// Calls parse directly, since parseText would discard the returned text. An empty string means
// success. The column counts from 1: in the line holding "b", two spaces, three characters of
// quoted name, a colon and a space put the x at column 8.
TEST(JSONReaderTest, ParseErrorNamesTheLineWhereTheDocumentStopped)
{
    struct Case {
        const char* text;
        const char* line; // empty: the document parses
    };
    const Case cases[] = {
        {"{\n  \"a\": 1\n}\n", ""},
        {"{\n  \"a\": 1,\n  \"b\": x\n}\n", "Column 8: Syntax error"},
        {"{\n  \"a\": [1, 2", "Line "},
        {"\n\ngarbage", "Line "},
        {"", "Line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JSONReader reader;
        std::istringstream in(c.text);
        const std::string problem = reader.parse(in);
        // Success needs its own branch: searching for an empty string matches in any text, so a
        // reported problem would pass unnoticed.
        if (*c.line == '\0') {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.line), std::string::npos) << problem;
        }
    }
}

// Reading into a string cannot make this distinction, because the text "false" and the literal
// false both give "false". Missing names and an index past the end answer false.
TEST(JSONReaderTest, IsTextTellsStringsFromOtherValues)
{
    JSONReader reader;
    parseText(reader, R"({"s": "false", "b": false, "n": 0, "z": null, "list": ["x", true]})");
    EXPECT_TRUE(reader.isText("s"));
    for (const char* name : {"b", "n", "z", "list", "missing"}) {
        EXPECT_FALSE(reader.isText(name)) << name;
    }
    ASSERT_TRUE(reader.enter("list", VirtualReader::KindArray));
    EXPECT_TRUE(reader.isTextAt(0));
    EXPECT_FALSE(reader.isTextAt(1));
    EXPECT_FALSE(reader.isTextAt(2));
}

// A document parsed while inside a value takes that value's place only, in the plain form and in the form
// with comments that the library reads; the cursor stays where it was.
TEST(JSONReaderTest, ADocumentParsedInsideAValueReplacesThatValueOnly)
{
    for (const char* inner : {R"({"x": 7, "list": [1, 2]})", "/* inner */ {\"x\": 7, \"list\": [1, 2]}"}) {
        SCOPED_TRACE(inner);
        JSONReader reader;
        parseText(reader, R"({"a": {"old": 1}, "b": "kept", "c": [5]})");
        ASSERT_TRUE(reader.enter("a", VirtualReader::KindObject));
        // The cursor is inside "a" here, so the new document takes the place of {"old": 1} and its
        // members are readable at once, without another enter.
        parseText(reader, inner);
        EXPECT_FALSE(reader.hasKey("old"));
        int x = 0;
        reader.read("x", x);
        EXPECT_EQ(x, 7);
        ASSERT_TRUE(reader.enter("list", VirtualReader::KindArray));
        EXPECT_EQ(reader.size(), 2u);
        reader.leave();
        // The first leave went from "list" to "a" and this one to the root, which must still have
        // its three members with "b" and "c" untouched.
        reader.leave();
        EXPECT_EQ(reader.size(), 3u);
        std::string b;
        reader.read("b", b);
        EXPECT_EQ(b, "kept");
        ASSERT_TRUE(reader.enter("c", VirtualReader::KindArray));
        int five = 0;
        reader.readAt(0, five);
        EXPECT_EQ(five, 5);
    }
}

// Before the first parse a placeholder name is reported. parseText is of no use here because it
// passes a fixed name.
TEST(JSONReaderTest, ParseStoresTheSourceName)
{
    JSONReader reader;
    EXPECT_EQ(reader.getSourceName(), "None provided");
    std::istringstream in("{}");
    reader.parse(in, "Resources/Config/GameSettings.cfg");
    EXPECT_EQ(reader.getSourceName(), "Resources/Config/GameSettings.cfg");
}

// With an array as the root, elements are read straight away; no enter is needed.
TEST(JSONReaderTest, ArrayDocumentAtTheRoot)
{
    JSONReader reader;
    parseText(reader, "[\"a\", \"b\"]");
    EXPECT_TRUE(reader.isArray());
    EXPECT_EQ(reader.size(), 2u);
    std::string second;
    reader.readAt(1, second);
    EXPECT_EQ(second, "b");
}

} // namespace
} // namespace DEVizedu2
