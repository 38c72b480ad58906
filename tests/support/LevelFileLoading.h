#pragma once
// Loading a level file the way the level game state does: parsed with the JSON reader and handed to the
// level system, which makes its objects and its tile map.

#include <string>

namespace DEVizedu2 {
class Core;
}

namespace testsupport {

// False when the file does not open.
bool loadLevelFile(DEVizedu2::Core& core, const std::string& file);

} // namespace testsupport
