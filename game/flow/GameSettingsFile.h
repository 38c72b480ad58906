#pragma once
// The game's settings file: one JSON object of tuning values, bindings and HUD options.

namespace ZarkinVask {

inline constexpr const char* GameSettingsFile = "Resources/Config/GameSettings.cfg";

} // namespace ZarkinVask
