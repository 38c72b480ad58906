#include "tests/support/LevelFileLoading.h"

#include <fstream>

#include "engine/core/Core.h"
#include "engine/serialization/Serializer.h"
#include "engine/tiles/LevelSystem.h"

namespace testsupport {

bool loadLevelFile(DEVizedu2::Core& core, const std::string& file)
{
    std::ifstream in(file);
    if (!in.is_open()) {
        return false;
    }
    DEVizedu2::Serializer serializer(DEVizedu2::Serializer::ReadMode);
    serializer.reader->parse(in, file);
    auto* level = static_cast<DEVizedu2::LevelSystem*>(core.getSystem(DEVizedu2::SystemType::Level));
    level->loadLevel(serializer);
    return true;
}

} // namespace testsupport
