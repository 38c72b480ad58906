#include "platform/headless/FakeShell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform::headless {
namespace {

class FakeShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and
        // pattern then holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "zv-shell-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string folder;
};

TEST_F(FakeShellTest, FileKindAndCreateDirectoryActOnTheRealFileSystem)
{
    FakeShell shell({"zarkinvask", "level.qfl"}, folder);
    ASSERT_EQ(shell.documentsFolder(), folder);
    EXPECT_EQ(shell.arguments().at(1), "level.qfl");

    const std::string parent = folder + "/Larkmoor";
    const std::string child = parent + "/ZarkinVask";
    EXPECT_EQ(shell.fileKind(parent), FileKind::Missing);
    // Only the last level of a path is created, so the parent has to be made first.
    EXPECT_FALSE(shell.createDirectory(child)) << "the parent does not exist yet";
    EXPECT_TRUE(shell.createDirectory(parent));
    EXPECT_TRUE(shell.createDirectory(child + "/"));
    EXPECT_EQ(shell.fileKind(child), FileKind::Directory);
    EXPECT_EQ(shell.fileKind(parent + "/"), FileKind::Directory);
    EXPECT_FALSE(shell.createDirectory(parent)) << "it exists";

    const std::string file = folder + "/plain";
    // The temporary stream closes at the end of this statement, so the file is on disk before its
    // kind is asked.
    std::ofstream(file) << "x";
    EXPECT_EQ(shell.fileKind(file), FileKind::File);
    EXPECT_EQ(shell.fileKind(file + "/"), FileKind::File);
    EXPECT_FALSE(shell.createDirectory(file + "/inside"));
}

TEST_F(FakeShellTest, FileOperationsAreLoggedAndFailWhenTheTestSaysSo)
{
    FakeShell shell({"zarkinvask"}, folder, {"/earlier"});
    EXPECT_EQ(shell.earlierDocumentsFolders(), std::vector<std::string>{"/earlier"});
    const std::string file = folder + "/f";
    EXPECT_TRUE(shell.writeFileToDisk(file, "abc"));
    // The hook gets the same text as the log, such as "read " plus the path; rfind with position 0
    // tests only for a prefix.
    shell.fails = [](const std::string& call) { return call.rfind("read", 0) == 0 || call.rfind("rename", 0) == 0; };
    EXPECT_EQ(shell.readFile(file), std::nullopt);
    EXPECT_FALSE(shell.renameFile(file, file + "2"));
    EXPECT_EQ(shell.fileKind(file), FileKind::File) << "a failing call leaves the disk alone";
    shell.fails = nullptr;
    EXPECT_EQ(shell.readFile(file), "abc");
    EXPECT_TRUE(shell.syncFolder(folder));
    EXPECT_TRUE(shell.removeFile(file));
    // Refused calls are logged too, so "read" appears twice, once failed and once successful;
    // fileKind leaves no entry.
    EXPECT_EQ(shell.fileCalls, (std::vector<std::string>{"write " + file, "read " + file,
                                                         "rename " + file + " -> " + file + "2", "read " + file,
                                                         "sync " + folder, "remove " + file}));
}

TEST(FakeShellDefaultsTest, NoDocumentsFolderUnlessGiven)
{
    // Without constructor arguments there is still a program name, as a real command line would
    // have.
    FakeShell shell;
    EXPECT_FALSE(shell.documentsFolder().has_value());
    ASSERT_EQ(shell.arguments().size(), 1u);
    EXPECT_EQ(shell.arguments()[0], "zarkinvask");
}

} // namespace
} // namespace platform::headless
