#pragma once
// The program's arguments, the user's documents folder and the few file operations the game makes on the
// user's own files.
// Backends: platform/shared/PosixShell, platform/headless/FakeShell.

#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class FileKind { Missing, Directory, File };

class Shell {
public:
    virtual ~Shell() = default;
    // The command line, the program's name first; arguments are bytes, passed on unchanged.
    [[nodiscard]] virtual const std::vector<std::string>& arguments() const = 0;
    // The user's documents folder; none when it cannot be found.
    [[nodiscard]] virtual std::optional<std::string> documentsFolder() const = 0;
    // Folders that earlier builds of the game took for the documents folder, to look for files kept there;
    // never the documents folder itself.
    [[nodiscard]] virtual std::vector<std::string> earlierDocumentsFolders() const = 0;
    [[nodiscard]] virtual FileKind fileKind(const std::string& path) const = 0;
    virtual bool createDirectory(const std::string& path) = 0;
    // The whole contents of a regular file; none when it does not open or does not read to its end.
    [[nodiscard]] virtual std::optional<std::string> readFile(const std::string& path) const = 0;
    // Makes or empties path, writes bytes and flushes them to the disk before returning; false when any of
    // it failed.
    virtual bool writeFileToDisk(const std::string& path, const std::string& bytes) = 0;
    // Replaces to by from in one step; false, with both left as they were, when it cannot.
    virtual bool renameFile(const std::string& from, const std::string& to) = 0;
    // Flushes a folder's entries (a file renamed into it) to the disk.
    virtual bool syncFolder(const std::string& path) = 0;
    virtual bool removeFile(const std::string& path) = 0;
};

} // namespace platform
