#pragma once
// Where the title screen reaches the end credits: a new credits game state (never null; a null result would
// make the title show its still credits picture instead).

namespace DEVizedu2 {
class GameState;
}

namespace ZarkinVask {

[[nodiscard]] DEVizedu2::GameState* newEndCredits();

} // namespace ZarkinVask
