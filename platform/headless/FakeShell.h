#pragma once
// A shell for tests: the arguments and documents folder the test gives; the file queries act on the real file
// system, so a test points the documents folder at a temporary folder.

#include <optional>
#include <string>
#include <vector>

#include "platform/Shell.h"

namespace platform::headless {

class FakeShell : public Shell {
public:
    explicit FakeShell(std::vector<std::string> arguments = {"zarkinvask"},
                       std::optional<std::string> documents = std::nullopt);

    [[nodiscard]] const std::vector<std::string>& arguments() const override { return commandLine; }
    [[nodiscard]] std::optional<std::string> documentsFolder() const override { return documents; }
    [[nodiscard]] FileKind fileKind(const std::string& path) const override;
    bool createDirectory(const std::string& path) override;

private:
    std::vector<std::string> commandLine;
    std::optional<std::string> documents;
};

} // namespace platform::headless
