#include "game/flow/GameSettingsFile.h"

#include <fstream>

#include "engine/serialization/Serializer.h"

namespace ZarkinVask {

bool readGameSettings(DEVizedu2::Serializer& serializer)
{
    std::ifstream file(GameSettingsFile);
    if (!file.is_open() || !serializer.reader) {
        return false;
    }
    serializer.reader->parse(file, GameSettingsFile);
    return serializer.reader->isObject();
}

} // namespace ZarkinVask
