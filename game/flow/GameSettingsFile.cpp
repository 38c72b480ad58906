#include "game/flow/GameSettingsFile.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/serialization/JSONReader.h"
#include "engine/serialization/Serializer.h"

namespace ZarkinVask {
namespace {

// The settings as last parsed, with the size and time of the file they came from. Objects read a few tuning
// values each when they are made, so a level of thousands of them would otherwise parse the file as often.
struct ParsedSettings {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    std::unique_ptr<DEVizedu2::JSONReader> reader;
};

ParsedSettings& parsedSettings()
{
    static auto* parsed = new ParsedSettings;
    return *parsed;
}

} // namespace

bool readGameSettings(DEVizedu2::Serializer& serializer)
{
    std::ifstream file(GameSettingsFile);
    if (!file.is_open() || !serializer.reader) {
        return false;
    }
    auto* reader = dynamic_cast<DEVizedu2::JSONReader*>(serializer.reader.get());
    std::error_code failed;
    const std::uintmax_t size = std::filesystem::file_size(GameSettingsFile, failed);
    const std::filesystem::file_time_type written =
        failed ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(GameSettingsFile, failed);
    if (!reader || failed) {
        serializer.reader->parse(file, GameSettingsFile);
        return serializer.reader->isObject();
    }
    ParsedSettings& parsed = parsedSettings();
    if (!parsed.reader || parsed.size != size || parsed.written != written) {
        parsed.reader = std::make_unique<DEVizedu2::JSONReader>();
        parsed.reader->parse(file, GameSettingsFile);
        parsed.size = size;
        parsed.written = written;
    }
    reader->assign(parsed.reader->document(), GameSettingsFile);
    return reader->isObject();
}

} // namespace ZarkinVask
