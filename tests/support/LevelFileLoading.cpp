/*
 * Opens a level file as JSON and feeds it to the core's level system, which is left untouched when
 * the file does not open.
 */
#include "tests/support/LevelFileLoading.h"

#include "engine/core/Core.h"
#include "engine/serialization/JsonFile.h"
#include "engine/tiles/LevelSystem.h"

namespace testsupport {

bool loadLevelFile(DEVizedu2::Core& core, const std::string& file)
{
    DEVizedu2::JsonFile in(file);
    if (!in.opened()) {
        return false;
    }
    auto* level = static_cast<DEVizedu2::LevelSystem*>(core.getSystem(DEVizedu2::SystemType::Level));
    level->loadLevel(in.serializer());
    return true;
}

} // namespace testsupport
