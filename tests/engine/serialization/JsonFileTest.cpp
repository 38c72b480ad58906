/*
 * Checks how a JSON file object reports a file it cannot use: through its opened and parsed flags,
 * through the values still readable, and through one line on standard error. The helper read opens
 * a path, gathers all of this into an Outcome, and the tests compare it. A failing path is
 * reported only the first time, so the order of reads matters and the temporary files need paths
 * not reported before.
 */
#include "engine/serialization/JsonFile.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempFolder.h"

namespace {

using DEVizedu2::JsonFile;

struct Outcome {
    bool opened;
    bool parsed;
    int value; // "Value" as read, 7 when absent
    std::string said;
};

Outcome read(const std::string& path, JsonFile::Report report = JsonFile::Report::Failure)
{
    // Capturing has to start before the file object exists, because the message is expected by the
    // time construction is over.
    testing::internal::CaptureStderr();
    JsonFile file(path, "the defaults stay", report);
    // Braced initializers run from left to right, so the captured text is collected after both
    // flags have been asked for.
    Outcome outcome{file.opened(), file.parsed(), 7, testing::internal::GetCapturedStderr()};
    file.reader().read("Value", outcome.value);
    return outcome;
}

TEST(JsonFileTest, AFileThatDoesNotOpenOrParseIsNamedOnceWithTheReasonAndKeepsWhatWasRead)
{
    testsupport::TempFolder folder;
    struct Case {
        std::string path;
        bool opened;
        bool parsed;
        int value;
        const char* problem; // in the message; null when nothing is said
    };
    // "cut.json" shows that a failed parse is not an empty one: "Value" is complete before the
    // text breaks off, so 4 is read although parsed is false.
    const Case cases[] = {
        {folder.write("whole.json", R"({"Value": 3})"), true, true, 3, nullptr},
        {folder.file("missing.json"), false, false, 7, "does not open (No such file or directory)"},
        {folder.write("cut.json", R"({"Value": 4, "Other": [1, )"), true, false, 4, "does not parse (Line 1, "},
        {folder.write("empty.json", ""), true, false, 7, "does not parse (Line 1, Column 1: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Outcome first = read(c.path);
        EXPECT_EQ(first.opened, c.opened);
        EXPECT_EQ(first.parsed, c.parsed);
        EXPECT_EQ(first.value, c.value);
        if (c.problem) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // test for a prefix.
            EXPECT_EQ(first.said.rfind("Zarkin Vask: cannot use \"" + c.path + "\": ", 0), 0u) << first.said;
            EXPECT_NE(first.said.find(c.problem), std::string::npos) << first.said;
            EXPECT_NE(first.said.find("; the defaults stay\n"), std::string::npos) << first.said;
            EXPECT_EQ(first.said.find('\n'), first.said.size() - 1) << "one line: " << first.said;
        } else {
            EXPECT_EQ(first.said, "");
        }
        // A file asked for again reads the same and is not named again.
        const Outcome again = read(c.path);
        EXPECT_EQ(again.value, c.value);
        EXPECT_EQ(again.said, "");
    }
}

TEST(JsonFileTest, ACallerThatNamesTheFailureItselfGetsSilence)
{
    testsupport::TempFolder folder;
    const Outcome missing = read(folder.file("missing.json"), JsonFile::Report::None);
    EXPECT_FALSE(missing.opened);
    EXPECT_EQ(missing.said, "");
    const Outcome broken = read(folder.write("broken.json", "{"), JsonFile::Report::None);
    EXPECT_TRUE(broken.opened);
    EXPECT_FALSE(broken.parsed);
    EXPECT_EQ(broken.said, "");
}

} // namespace
