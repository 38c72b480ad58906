#pragma once
// Reads a whole file (or its start) into memory: the one raw file read of the program and the data tool. Only regular
// files are read (a folder, a device or a pipe is refused, so a name cut short or pointing at a folder cannot
// block or fail half-way), and nothing throws.

#include <string>
#include <vector>

namespace platform {

// The file's bytes into out; on failure false, with why in reason (out is then empty).
[[nodiscard]] bool readRawFile(const std::string& path, std::vector<unsigned char>& out, std::string& reason);
// At most the first `limit` bytes of the file, with the same checks.
[[nodiscard]] bool readRawFileStart(const std::string& path, std::size_t limit, std::vector<unsigned char>& out,
                                    std::string& reason);
// The same into a text.
[[nodiscard]] bool readRawFile(const std::string& path, std::string& out, std::string& reason);

} // namespace platform
