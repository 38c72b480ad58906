#pragma once
// The file-system queries every shell backend answers the same way, on the real file system.

#include <string>

#include "platform/Shell.h"

namespace platform::posix {

// Trailing '/' are ignored, so "folder/" names the folder whatever it is.
[[nodiscard]] FileKind fileKind(const std::string& path);
// mkdir with mode 0755; false when the folder was not made (it exists, or its parent is missing).
bool createDirectory(const std::string& path);

} // namespace platform::posix
