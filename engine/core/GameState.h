#pragma once
// One screen or mode of the program. Exactly one is current; the game-state manager switches between them.

#include "engine/core/EventListener.h"

namespace DEVizedu2 {

class GameState : public EventListener {
public:
    ~GameState() override = default;

    // Entered from a different state, before initialize.
    virtual void load() = 0;
    // Every entry, also a restart (the state set as its own next state).
    virtual void initialize() = 0;
    // Every fixed sub-step while the state is current.
    virtual void update(float dt) = 0;
    // Every exit, also a restart, after every managed object was deleted.
    virtual void free() = 0;
    // Leaving for a different state, before the next state's load.
    virtual void unload() = 0;
};

// The current state until the first switch; does nothing.
class DummyState : public GameState {
public:
    void load() override {}
    void initialize() override {}
    void update(float) override {}
    void free() override {}
    void unload() override {}
};

} // namespace DEVizedu2
