#pragma once
// The game's settings file: one JSON object of tuning values, bindings and HUD options.

namespace DEVizedu2 {
class Serializer;
}

namespace ZarkinVask {

inline constexpr const char* GameSettingsFile = "Resources/Config/GameSettings.cfg";

// Parses the settings file into the serializer's reader; true when it holds an object to read keys from.
// A missing or malformed file leaves every reader's defaults in place.
bool readGameSettings(DEVizedu2::Serializer& serializer);

} // namespace ZarkinVask
