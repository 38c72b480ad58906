/*
 * Checks that raw file reads give the exact bytes, whole or up to a limit, and that a refused path
 * gives a reason and an empty buffer. The tests build their files in a temporary folder.
 */
#include "platform/shared/RawFile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

TEST(RawFileTest, ReadsARegularFileWhole)
{
    testsupport::TempFolder folder;
    std::string bytes(200000, 'x');
    // A null byte and a 0xFF would expose a read that treats the content as text or stops early.
    bytes[0] = '\0';
    bytes[123456] = '\xff';
    const std::string path = folder.write("data.bin", bytes);

    std::vector<unsigned char> read;
    std::string reason;
    ASSERT_TRUE(platform::readRawFile(path, read, reason)) << reason;
    EXPECT_EQ(std::string(read.begin(), read.end()), bytes);
    std::string text;
    // An empty file is a successful read of nothing, not a failure.
    ASSERT_TRUE(platform::readRawFile(folder.write("empty.txt", ""), text, reason)) << reason;
    EXPECT_TRUE(text.empty());
}

TEST(RawFileTest, ReadsTheStartOfAFileUpToTheLimit)
{
    testsupport::TempFolder folder;
    std::string bytes(10000, 'y');
    // The last byte inside the 4096 limit differs from the rest, so stopping one byte short shows.
    bytes[4095] = 'z';
    const std::string path = folder.write("data.bin", bytes);
    struct Case {
        std::size_t limit;
        std::size_t read;
    };
    // A limit beyond the end gives the 10000 bytes there are, and a limit of 0 succeeds with none.
    for (const Case c : {Case{4096, 4096}, Case{10000, 10000}, Case{1 << 20, 10000}, Case{0, 0}}) {
        std::vector<unsigned char> read;
        std::string reason;
        ASSERT_TRUE(platform::readRawFileStart(path, c.limit, read, reason)) << c.limit << ": " << reason;
        EXPECT_EQ(std::string(read.begin(), read.end()), bytes.substr(0, c.read)) << c.limit;
    }
}

// Each of these once escaped as an exception from the stream read, or read a file the name did not mean.
TEST(RawFileTest, RefusesWhatIsNoRegularFileAndSaysWhy)
{
    testsupport::TempFolder folder;
    const std::string real = folder.write("real.wav", "RIFF");
    const std::string fifo = folder.file("pipe");
    // Opening a pipe that has no writer normally blocks, so the refusal must come without waiting
    // for one.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string reason;
    };
    // The second path has a null byte inside. Passed on as a C string it would end there and open
    // real.wav.
    const std::vector<Case> cases{
        {folder.file(""), "a folder, not a file"},
        {real + std::string(1, '\0') + "ignored", "not a file name"},
        {"", "not a file name"},
        {folder.file("missing.wav"), "No such file or directory"},
        {fifo, "not a regular file"},
    };
    for (const Case& c : cases) {
        // Filled beforehand so that the check below proves a refusal clears old content.
        std::vector<unsigned char> read{1, 2, 3};
        std::string reason;
        EXPECT_FALSE(platform::readRawFile(c.path, read, reason)) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
        EXPECT_TRUE(read.empty()) << c.path;
    }
}

} // namespace
