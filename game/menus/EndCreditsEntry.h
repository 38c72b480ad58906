#pragma once
// Where the title screen and the final shrine reach the end credits: the credits game state, new, or null
// while the game has none (the title then shows its still credits picture).

namespace DEVizedu2 {
class GameState;
}

namespace ZarkinVask {

[[nodiscard]] DEVizedu2::GameState* newEndCredits();

} // namespace ZarkinVask
