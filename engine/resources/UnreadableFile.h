#pragma once
// Data files that do not open or do not parse are named on standard error, once per file for the program's
// run, so a damaged or missing file is seen without the same line repeating each time it is asked for.

#include <string>
#include <string_view>

namespace DEVizedu2 {

// Names the file on standard error with PROBLEM (and `; OUTCOME` when one is given) the first time it is
// reported, through the same list as the platform's raw file reads; later reports of the same path write
// nothing. An empty path is never reported. The problem says what went wrong and why, e.g. `does not open (No such file or directory)`.
void reportUnreadableFile(const std::string& path, std::string_view problem, std::string_view outcome = {});

// Whether the file would open for reading, asked of the system without opening it (a resource checks this
// before it is built and cached); when it would not, errno holds why.
[[nodiscard]] bool fileOpens(const std::string& path);

// The problem text of a file that does not open, with the system's reason (the last error number).
[[nodiscard]] std::string doesNotOpen();

} // namespace DEVizedu2
