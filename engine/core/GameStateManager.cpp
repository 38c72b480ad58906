/*
 * Carries a requested state through to being the current one. A request is only recorded at first;
 * the next update performs the whole switch before it updates the state, so a state may ask for
 * its own replacement from inside its update without being deleted under it. A restart takes the
 * same path but skips unload, load and the deletion.
 */
#include "engine/core/GameStateManager.h"

#include "engine/actions/ActionSystem.h"
#include "engine/core/Core.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/resources/ResourceManager.h"

namespace DEVizedu2 {

GameStateManager* GameStateManager::instance = nullptr;

GameStateManager::GameStateManager() : currentState(new DummyState) {}

GameStateManager::~GameStateManager()
{
    // A pending restart makes both pointers name one object, which must be deleted once.
    if (nextState != currentState) {
        delete nextState;
    }
    delete currentState;
}

void GameStateManager::setNextState(GameState* state)
{
    if (nextState && nextState != state && nextState != currentState) {
        delete nextState;
    }
    nextState = state;
}

void GameStateManager::update(float dt)
{
    if (nextState) {
        switchState();
    }
    currentState->update(dt);
}

void GameStateManager::switchState()
{
    // Taken off first, so a request made by the states' own operations during the switch stays pending.
    GameState* next = nextState;
    nextState = nullptr;
    if (ObjectFactory::instance) {
        ObjectFactory::instance->removeAllObjects();
    }
    currentState->free();
    if (auto* actions = Core::system<ActionSystem>()) {
        actions->clearTemporaryLists();
    }
    if (next != currentState) {
        currentState->unload();
        ResourceManager::unloadUnused();
        next->load();
        // Deleted only after the next state's load, so the old state still exists while that runs.
        delete currentState;
    }
    currentState = next;
    currentState->initialize();
}

void GameStateManager::shutdown()
{
    GameState* deleted = currentState;
    if (currentState) {
        currentState->free();
        currentState->unload();
        delete currentState;
        currentState = nullptr;
    }
    // A pending restart names the state just deleted.
    if (nextState && nextState != deleted) {
        delete nextState;
    }
    nextState = nullptr;
}

} // namespace DEVizedu2
