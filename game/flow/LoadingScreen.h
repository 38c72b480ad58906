#pragma once
// The short screen shown before a level or the world map: a full-screen picture, a small scroll that unrolls
// in the lower right corner and a caption that fades in; after 1.3 s it hands the state it wraps to the
// game-state manager.

#include "engine/core/GameState.h"

namespace DEVizedu2::Objects {
class TexturedNode;
}

namespace ZarkinVask::Levels {

class LoadingScreen : public DEVizedu2::GameState {
public:
    // Seconds the screen shows before it asks for the switch.
    static constexpr float ShowTime = 1.3f;

    // Takes next over until it hands it to the game-state manager.
    explicit LoadingScreen(DEVizedu2::GameState* next);
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;
    // Deletes the wrapped state when it was never handed over (the program quit while the screen showed);
    // once handed over it belongs to the manager.
    ~LoadingScreen() override;

    void load() override {}
    // Builds the pictures on the HUD layer and starts their scripts.
    void initialize() override;
    // Counts the timer down; once it is at or below 0, asks for the wrapped state, on every later update
    // too, until the manager switches.
    void update(float dt) override;
    void free() override {}
    void unload() override {}

    DEVizedu2::GameState* next;                             // the state to switch to
    float timer = ShowTime;                                 // seconds left
    DEVizedu2::Objects::TexturedNode* scrollLeft = nullptr;   // left roll (managed)
    DEVizedu2::Objects::TexturedNode* scrollRight = nullptr;  // right roll (managed)
    DEVizedu2::Objects::TexturedNode* scrollMiddle = nullptr; // paper between the rolls (managed)
    DEVizedu2::Objects::TexturedNode* caption = nullptr;      // the caption picture (managed)
    bool handedOver = false; // next was given to the manager
};

} // namespace ZarkinVask::Levels
