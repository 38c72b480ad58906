#pragma once
// The program's arguments, the user's documents folder and the few file-system queries the game makes.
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
    [[nodiscard]] virtual FileKind fileKind(const std::string& path) const = 0;
    virtual bool createDirectory(const std::string& path) = 0;
};

} // namespace platform
