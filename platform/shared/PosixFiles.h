#pragma once
// The file-system queries every shell backend answers the same way, on the real file system.

#include <optional>
#include <string>

#include "platform/Shell.h"

namespace platform::posix {

// Trailing '/' are ignored, so "folder/" names the folder whatever it is.
[[nodiscard]] FileKind fileKind(const std::string& path);
// mkdir with mode 0755; false when the folder was not made (it exists, or its parent is missing).
bool createDirectory(const std::string& path);
// The operations of Shell of the same names.
[[nodiscard]] std::optional<std::string> readFile(const std::string& path);
bool writeFileToDisk(const std::string& path, const std::string& bytes);
bool renameFile(const std::string& from, const std::string& to);
bool syncFolder(const std::string& path);
bool removeFile(const std::string& path);

} // namespace platform::posix
