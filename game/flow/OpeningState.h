#pragma once
// The game's first state. Shows nothing yet.

#include "engine/core/GameState.h"

namespace ZarkinVask {

class OpeningState : public DEVizedu2::GameState {
public:
    void load() override {}
    void initialize() override {}
    void update(float) override {}
    void free() override {}
    void unload() override {}
};

} // namespace ZarkinVask
