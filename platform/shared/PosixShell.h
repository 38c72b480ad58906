#pragma once
// The shell on this system: main's arguments, the user's documents folder found as the desktop finds it, and
// the file operations on the real file system.

#include <optional>
#include <string>
#include <vector>

#include "platform/Shell.h"

namespace platform {

class PosixShell : public Shell {
public:
    // Reads HOME, XDG_CONFIG_HOME, XDG_DOCUMENTS_DIR and the user's user-dirs.dirs once, here.
    PosixShell(int argc, char** argv);

    [[nodiscard]] const std::vector<std::string>& arguments() const override { return commandLine; }
    // The desktop's documents folder (XDG_DOCUMENTS_DIR of user-dirs.dirs, else of the environment) when it
    // is a folder other than HOME; else HOME/Documents when that is a folder; else HOME; none when HOME is
    // unset or empty.
    [[nodiscard]] std::optional<std::string> documentsFolder() const override { return documents; }
    // HOME/Documents and HOME, the places earlier builds chose, less the documents folder.
    [[nodiscard]] std::vector<std::string> earlierDocumentsFolders() const override { return earlier; }
    [[nodiscard]] FileKind fileKind(const std::string& path) const override;
    bool createDirectory(const std::string& path) override;
    [[nodiscard]] std::optional<std::string> readFile(const std::string& path) const override;
    bool writeFileToDisk(const std::string& path, const std::string& bytes) override;
    bool renameFile(const std::string& from, const std::string& to) override;
    bool syncFolder(const std::string& path) override;
    bool removeFile(const std::string& path) override;

private:
    std::vector<std::string> commandLine;
    std::optional<std::string> documents;
    std::vector<std::string> earlier;
};

} // namespace platform
