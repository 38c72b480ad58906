#pragma once
// Owns the current game state and switches to a requested one at its next update, in a fixed order: managed
// objects deleted, the old state freed (and unloaded, with unused resources dropped, when it really changes),
// the new one loaded and initialised.

#include "engine/core/GameState.h"

namespace DEVizedu2 {

class GameStateManager {
public:
    GameStateManager();
    GameStateManager(const GameStateManager&) = delete;
    GameStateManager& operator=(const GameStateManager&) = delete;
    // Deletes whatever state it still owns (nothing after shutdown) without calling any of its operations.
    virtual ~GameStateManager();

    // Requests a switch at the next update; the manager takes the state over. Requests are not queued: a
    // pending request that this one replaces is deleted, unless it is the current state (a restart request)
    // or this same state. Requesting the current state restarts it.
    void setNextState(GameState* state);

    // Called in every fixed sub-step: a pending switch, then the current state's update.
    void update(float dt);
    // After the main loop: the current state is freed, unloaded and deleted; a pending one only deleted.
    void shutdown();

    GameState* currentState; // owned; never null until shutdown
    GameState* nextState = nullptr; // owned; the requested state, null when none is pending

    static GameStateManager* instance; // the Core's manager

private:
    void switchState();
};

} // namespace DEVizedu2
