/*
 * Checks how PosixShell chooses the documents folder from the environment, the desktop's user-dirs
 * file and the folders on disk, and how it handles files and arguments. A test lays out folders
 * under the temporary home, sets variables, then asks a PosixShell built for the purpose. The
 * environment belongs to the whole process, so these tests must not run beside other threads that
 * use it.
 */
#include "platform/shared/PosixShell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace platform {
namespace {

// The order matters: saved[i] holds the old value of the variable at index i.
constexpr const char* DesktopVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"};

// Points HOME at a fresh temporary folder, clears the desktop's folder variables and puts the old values
// back afterwards.
class PosixShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : DesktopVariables) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv, which may invalidate getenv's pointer. nullopt
            // keeps an unset variable apart from one set to an empty string.
            saved.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "zv-home-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern
        // then holds the folder's real name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        home = pattern;
        ::setenv("HOME", home.c_str(), 1);
    }
    // GoogleTest calls this even after a fatal failure in SetUp. The variables are saved before
    // mkdtemp can fail, so they come back in that case too.
    void TearDown() override
    {
        for (std::size_t i = 0; i < saved.size(); ++i) {
            if (saved[i]) {
                ::setenv(DesktopVariables[i], saved[i]->c_str(), 1);
            } else {
                ::unsetenv(DesktopVariables[i]);
            }
        }
        std::filesystem::remove_all(home);
    }

    void writeUserDirs(const std::string& configFolder, const std::string& text) const
    {
        std::filesystem::create_directories(configFolder);
        // The temporary stream closes at the end of the statement, so the text is on file before a
        // shell looks for it.
        std::ofstream(configFolder + "/user-dirs.dirs") << text;
    }

    std::string home;
    std::vector<std::optional<std::string>> saved;
};

TEST_F(PosixShellTest, DocumentsFolderIsHomeDocumentsOrHomeOrNone)
{
    EXPECT_EQ(PosixShell(0, nullptr).documentsFolder(), home);

    std::filesystem::create_directory(home + "/Documents");
    EXPECT_EQ(PosixShell(0, nullptr).documentsFolder(), home + "/Documents");

    ::setenv("HOME", (home + "/").c_str(), 1);
    // The slash at the end of HOME must not be doubled, as the strings are compared exactly.
    EXPECT_EQ(PosixShell(0, nullptr).documentsFolder(), home + "/Documents");

    ::unsetenv("HOME");
    EXPECT_EQ(PosixShell(0, nullptr).documentsFolder(), std::nullopt);
}

TEST_F(PosixShellTest, TheDesktopsDocumentsFolderComesFirst)
{
    std::filesystem::create_directory(home + "/Documents");
    std::filesystem::create_directory(home + "/Dokumente");
    std::filesystem::create_directory(home + "/Papers");
    const std::string config = home + "/.config";
    struct Case {
        const char* name;
        std::string userDirs;    // the file's text; empty: no file
        std::string environment; // XDG_DOCUMENTS_DIR; empty: unset
        std::string documents;
    };
    // The file wins over the environment, and the environment over Documents under home. A value
    // naming a missing folder, home itself or a relative path is passed over, which is why the
    // last three cases end at Documents.
    const std::vector<Case> cases = {
        {"from the file", "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                          "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "", home + "/Dokumente"},
        {"an absolute path", "XDG_DOCUMENTS_DIR=\"" + home + "/Papers/\"\n", "", home + "/Papers"},
        {"the file over the environment", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", home + "/Papers",
         home + "/Dokumente"},
        {"the environment alone", "", home + "/Papers", home + "/Papers"},
        {"a folder that is not there", "XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n", "", home + "/Documents"},
        {"home itself means none", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", "", home + "/Documents"},
        {"an unquoted relative value", "XDG_DOCUMENTS_DIR=Dokumente\n", "", home + "/Documents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's file, which would otherwise decide a case that has none.
        std::filesystem::remove_all(config);
        if (!c.userDirs.empty()) {
            writeUserDirs(config, c.userDirs);
        }
        if (c.environment.empty()) {
            ::unsetenv("XDG_DOCUMENTS_DIR");
        } else {
            ::setenv("XDG_DOCUMENTS_DIR", c.environment.c_str(), 1);
        }
        const PosixShell shell(0, nullptr);
        // Normalising evens out doubled slashes but keeps one at the end, so the case with
        // "/Papers/" passes only if the shell drops it. No folder at all becomes an empty path and
        // fails.
        EXPECT_EQ(std::filesystem::path(shell.documentsFolder().value_or("")).lexically_normal(),
                  std::filesystem::path(c.documents).lexically_normal());
    }
    ::unsetenv("XDG_DOCUMENTS_DIR");

    // XDG_CONFIG_HOME moves the file.
    std::filesystem::remove_all(config);
    writeUserDirs(home + "/elsewhere", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    ::setenv("XDG_CONFIG_HOME", (home + "/elsewhere").c_str(), 1);
    EXPECT_EQ(PosixShell(0, nullptr).documentsFolder(), home + "/Papers");
}

TEST_F(PosixShellTest, EarlierDocumentsFoldersAreTheOnesEarlierBuildsChose)
{
    using Folders = std::vector<std::string>;
    // The present choice is home, so the other candidate is listed although it does not exist yet.
    EXPECT_EQ(PosixShell(0, nullptr).earlierDocumentsFolders(), (Folders{home + "/Documents"}));

    std::filesystem::create_directory(home + "/Documents");
    EXPECT_EQ(PosixShell(0, nullptr).earlierDocumentsFolders(), (Folders{home}));

    std::filesystem::create_directory(home + "/Dokumente");
    writeUserDirs(home + "/.config", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    // With Dokumente chosen, both older candidates are listed, Documents before home.
    EXPECT_EQ(PosixShell(0, nullptr).earlierDocumentsFolders(), (Folders{home + "/Documents", home}));
}

TEST_F(PosixShellTest, FileOperationsActOnTheDisk)
{
    PosixShell shell(0, nullptr);
    const std::string file = home + "/save";
    EXPECT_EQ(shell.readFile(file), std::nullopt);
    EXPECT_EQ(shell.readFile(home), std::nullopt) << "a folder is no file";
    // The length is given because the text holds a null byte; without it the string would end
    // after "a".
    ASSERT_TRUE(shell.writeFileToDisk(file + ".tmp", std::string("a\0b", 3)));
    // The steps of a replacing save in order: write beside the target, rename over it, then sync
    // the folder that holds the name.
    EXPECT_TRUE(shell.renameFile(file + ".tmp", file));
    EXPECT_TRUE(shell.syncFolder(home));
    EXPECT_EQ(shell.readFile(file), std::string("a\0b", 3));
    EXPECT_FALSE(shell.renameFile(file + ".tmp", file)) << "nothing to rename";
    // The parent folder is missing, and writing does not create it.
    EXPECT_FALSE(shell.writeFileToDisk(home + "/no/such/folder", "x"));
    EXPECT_FALSE(shell.syncFolder(home + "/no"));
    EXPECT_TRUE(shell.removeFile(file));
    EXPECT_FALSE(shell.removeFile(file));
}

TEST_F(PosixShellTest, ArgumentsAreMainsBytes)
{
    char program[] = "zarkinvask";
    // The bytes C3 A9 are one accented letter in UTF-8; they must come through without any
    // conversion.
    char level[] = "Levels/\xC3\xA9t\xC3\xA9.qfl";
    char* argv[] = {program, level, nullptr};
    PosixShell shell(2, argv);
    ASSERT_EQ(shell.arguments().size(), 2u);
    EXPECT_EQ(shell.arguments()[0], "zarkinvask");
    EXPECT_EQ(shell.arguments()[1], level);
}

} // namespace
} // namespace platform
