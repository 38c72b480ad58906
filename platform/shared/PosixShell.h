#pragma once
// The shell on this system: main's arguments, the user's documents folder found from HOME, stat and mkdir.

#include <optional>
#include <string>
#include <vector>

#include "platform/Shell.h"

namespace platform {

class PosixShell : public Shell {
public:
    // Reads HOME once, here.
    PosixShell(int argc, char** argv);

    [[nodiscard]] const std::vector<std::string>& arguments() const override { return commandLine; }
    // HOME/Documents when that is a folder, else HOME; none when HOME is unset or empty.
    [[nodiscard]] std::optional<std::string> documentsFolder() const override { return documents; }
    [[nodiscard]] FileKind fileKind(const std::string& path) const override;
    bool createDirectory(const std::string& path) override;

private:
    std::vector<std::string> commandLine;
    std::optional<std::string> documents;
};

} // namespace platform
