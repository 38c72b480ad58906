#include "platform/shared/PosixShell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace platform {
namespace {

// Points HOME at a fresh temporary folder and puts the old value back afterwards.
class PosixShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* home = std::getenv("HOME")) {
            savedHome = home;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "zv-home-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        home = pattern;
        ::setenv("HOME", home.c_str(), 1);
    }
    void TearDown() override
    {
        if (savedHome) {
            ::setenv("HOME", savedHome->c_str(), 1);
        } else {
            ::unsetenv("HOME");
        }
        std::filesystem::remove_all(home);
    }

    std::string home;
    std::optional<std::string> savedHome;
};

TEST_F(PosixShellTest, DocumentsFolderIsHomeDocumentsOrHomeOrNone)
{
    EXPECT_EQ(PosixShell(0, nullptr).documentsFolder(), home);

    std::filesystem::create_directory(home + "/Documents");
    EXPECT_EQ(PosixShell(0, nullptr).documentsFolder(), home + "/Documents");

    ::setenv("HOME", (home + "/").c_str(), 1);
    EXPECT_EQ(PosixShell(0, nullptr).documentsFolder(), home + "/Documents");

    ::unsetenv("HOME");
    EXPECT_EQ(PosixShell(0, nullptr).documentsFolder(), std::nullopt);
}

TEST_F(PosixShellTest, ArgumentsAreMainsBytes)
{
    char program[] = "zarkinvask";
    char level[] = "Levels/\xC3\xA9t\xC3\xA9.qfl";
    char* argv[] = {program, level, nullptr};
    PosixShell shell(2, argv);
    ASSERT_EQ(shell.arguments().size(), 2u);
    EXPECT_EQ(shell.arguments()[0], "zarkinvask");
    EXPECT_EQ(shell.arguments()[1], level);
}

} // namespace
} // namespace platform
