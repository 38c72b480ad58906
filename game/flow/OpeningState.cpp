/*
 * Asks the game-state manager once for the loading screen; without a manager the flag stays clear,
 * so a later update tries again.
 */
#include "game/flow/OpeningState.h"

#include "engine/core/GameStateManager.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/worldmap/WorldMap.h"

namespace ZarkinVask {

void OpeningState::update(float)
{
    if (requested || !DEVizedu2::GameStateManager::instance) {
        return;
    }
    requested = true;
    DEVizedu2::GameStateManager::instance->setNextState(new Levels::LoadingScreen(new WorldMap));
}

} // namespace ZarkinVask
