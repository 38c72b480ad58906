#pragma once
// The game's main: fills the engine's start-up record with the game's values, builds the Core, starts a level
// named on the command line, runs the main loop and tears everything down. Returns the program's exit status.

namespace platform {
struct Bundle;
}
namespace DEVizedu2 {
class Core;
class GameState;
} // namespace DEVizedu2

namespace ZarkinVask {

inline constexpr const char* GameTitle = "Zarkin Vask";
inline constexpr bool StartFullScreen = true;
inline constexpr int WindowedWidth = 1225;
inline constexpr int WindowedHeight = 720;
inline constexpr int MaxSoundChannels = 32;

int gameMain(platform::Bundle* instance);

// The state the game opens with: the first logo screen, new.
[[nodiscard]] DEVizedu2::GameState* firstGameState();

// When the first command-line argument names a readable file, the core's next state becomes a loading screen
// wrapping a level of that file, in place of the first state (which is deleted, never entered). An argument
// that names no readable file is reported on standard error and the game starts as without one.
void startCommandLineLevel(DEVizedu2::Core& core);

} // namespace ZarkinVask
