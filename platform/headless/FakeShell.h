#pragma once
// A shell for tests: the arguments and documents folders the test gives; the file operations act on the real
// file system, so a test points the documents folder at a temporary folder. Every file operation is logged,
// and a test can make any of them fail (the tests run as root, whom permissions do not stop).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Shell.h"

namespace platform::headless {

class FakeShell : public Shell {
public:
    explicit FakeShell(std::vector<std::string> arguments = {"zarkinvask"},
                       std::optional<std::string> documents = std::nullopt,
                       std::vector<std::string> earlierDocuments = {});

    [[nodiscard]] const std::vector<std::string>& arguments() const override { return commandLine; }
    [[nodiscard]] std::optional<std::string> documentsFolder() const override { return documents; }
    [[nodiscard]] std::vector<std::string> earlierDocumentsFolders() const override { return earlier; }
    [[nodiscard]] FileKind fileKind(const std::string& path) const override;
    bool createDirectory(const std::string& path) override;
    [[nodiscard]] std::optional<std::string> readFile(const std::string& path) const override;
    bool writeFileToDisk(const std::string& path, const std::string& bytes) override;
    bool renameFile(const std::string& from, const std::string& to) override;
    bool syncFolder(const std::string& path) override;
    bool removeFile(const std::string& path) override;

    // The file operations made, in order: "read PATH", "write PATH", "rename FROM -> TO", "sync PATH",
    // "remove PATH".
    mutable std::vector<std::string> fileCalls;
    // Asked with each operation's log entry before it runs; true makes it fail without touching the disk.
    std::function<bool(const std::string& call)> fails;

private:
    // Logs the call; true when it is to fail.
    bool failing(const std::string& call) const;

    std::vector<std::string> commandLine;
    std::optional<std::string> documents;
    std::vector<std::string> earlier;
};

} // namespace platform::headless
