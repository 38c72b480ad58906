#include "engine/serialization/PlainJson.h"

#include "engine/serialization/JsonDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <json/json.h>

namespace {

// The library's own parser, comments collected, as the reader runs it.
Json::Value libraryTree(const std::string& text)
{
    Json::Value root;
    Json::Reader().parse(text.data(), text.data() + text.size(), root, true);
    return root;
}

// Every data file of the game is in the plain form, and the quick reading gives the library's tree for it,
// with the same kinds of value (the tree comparison tells integers, unsigned integers and doubles apart).
TEST(PlainJsonTest, EveryDataFileReadsQuicklyIntoTheLibrarysTree)
{
    const std::vector<std::string> kinds{".json", ".qfl", ".qfo", ".qfw", ".cfg", ".anim", ".sound", ".qftut"};
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("Resources")) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || std::find(kinds.begin(), kinds.end(), extension) == kinds.end()) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        DEVizedu2::JsonDocument quick;
        ASSERT_TRUE(DEVizedu2::parsePlainJson(text, quick)) << entry.path();
        EXPECT_EQ(quick.toLibrary(quick.root()), libraryTree(text)) << entry.path();
        EXPECT_TRUE(quick == DEVizedu2::JsonDocument::fromLibrary(libraryTree(text))) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 50);
}

// Texts in the plain form read as the library reads them; anything else (comments, the escapes and numbers
// the quick reading leaves alone, what the library reads in its own way or refuses) is declined and leaves
// the target as it was.
TEST(PlainJsonTest, ReadsThePlainFormAsTheLibraryDoesAndDeclinesTheRest)
{
    // An object larger than the small ones sorted in place, its names out of order and some given twice.
    std::string manyMembers = "{";
    for (int i = 0; i < 40; ++i) {
        manyMembers += (i ? ", \"" : "\"") + std::to_string((i * 17) % 23) + "\": " + std::to_string(i);
    }
    manyMembers += "}";
    const std::vector<std::string> plain{
        manyMembers,
        R"({"b": 1, "a": 2, "b": {"c": 3}, "ab": [4], "a": 5, "": 6})",
        R"({"a": [1, -2, 0, -0, 3.25, -0.0, 1e5, 2E-3, 6.02e+23], "b": {"c": true, "d": false, "e": null}})",
        R"({"name": "x", "name": "y", "": {}, "list": [[], [[]], {}]})",
        "\t\r\n [\"\\\"\\\\\\/\\b\\f\\n\\r\\t\", \"\xc3\xa9\", \"raw\ttab\"] \n",
        "[2147483647, 2147483648, -2147483648, -2147483649, 123456789012345678, -123456789012345678]",
        "123456789012345678",
        "0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
        "0.1",
        "2.2250738585072014e-308",
        "1.7976931348623157e308",
        "\"\"",
        "true",
    };
    for (const std::string& text : plain) {
        DEVizedu2::JsonDocument quick;
        ASSERT_TRUE(DEVizedu2::parsePlainJson(text, quick)) << text;
        EXPECT_EQ(quick.toLibrary(quick.root()), libraryTree(text)) << text;
        EXPECT_TRUE(quick == DEVizedu2::JsonDocument::fromLibrary(libraryTree(text))) << text;
    }

    const std::vector<std::string> declined{
        "",
        "   ",
        "// a comment\n{}",
        "{\"a\": 1 /* a comment */}",
        "[1, 2,]",
        "{\"a\": 1,}",
        "01",
        "1.",
        ".5",
        "+1",
        "1e",
        "-",
        "1234567890123456789",
        "1e400",
        "1e-400",
        "4.9e-324",
        "\"\\u0041\"",
        "\"bad \\q escape\"",
        "\"unterminated",
        "{} trailing",
        "tru",
        "nul",
        "{\"a\" 1}",
        "{1: 2}",
        "[1 2]",
        std::string(300, '[') + std::string(300, ']'),
    };
    for (const std::string& text : declined) {
        DEVizedu2::JsonDocument kept = DEVizedu2::JsonDocument::fromLibrary(Json::Value("kept"));
        EXPECT_FALSE(DEVizedu2::parsePlainJson(text, kept)) << text;
        EXPECT_EQ(kept.toLibrary(kept.root()), Json::Value("kept")) << text;
    }
}

} // namespace
