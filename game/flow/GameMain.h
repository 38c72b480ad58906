#pragma once
// The game's main: fills the engine's start-up record with the game's values, builds the Core, runs the main
// loop and tears everything down. Returns the program's exit status.

namespace platform {
struct Bundle;
}

namespace ZarkinVask {

inline constexpr const char* GameTitle = "Zarkin Vask";
inline constexpr bool StartFullScreen = true;
inline constexpr int WindowedWidth = 1225;
inline constexpr int WindowedHeight = 720;
inline constexpr int MaxSoundChannels = 32;

int gameMain(platform::Bundle* instance);

} // namespace ZarkinVask
