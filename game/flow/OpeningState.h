#pragma once
// The game's first state: it leads straight to the world map behind the loading screen, where the levels
// are chosen.

#include "engine/core/GameState.h"

namespace ZarkinVask {

class OpeningState : public DEVizedu2::GameState {
public:
    void load() override {}
    void initialize() override {}
    void update(float) override;
    void free() override {}
    void unload() override {}

private:
    bool requested = false; // the world map has been asked for
};

} // namespace ZarkinVask
