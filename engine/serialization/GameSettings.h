#pragma once
// The game's settings file: one JSON object of tuning values, bindings and HUD options, read by the engine's
// systems (physics, flocking) and by the game's objects, each for its own keys.

#include "engine/serialization/JsonFile.h"

namespace DEVizedu2 {

inline constexpr const char* GameSettingsFile = "Resources/Config/GameSettings.cfg";

class GameSettings : public JsonFile {
public:
    // Parsed once while the file stays as it is: every ghost reads its keys when it is made.
    GameSettings() : JsonFile(GameSettingsFile, {}, Report::Failure, Parse::Shared) {}

    // True when the file holds an object to read keys from. A missing or malformed file leaves every
    // reader's defaults in place.
    [[nodiscard]] bool holdsKeys() { return opened() && reader().isObject(); }
};

} // namespace DEVizedu2
