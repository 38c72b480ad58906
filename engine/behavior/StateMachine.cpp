/*
 * Drives an object through shared states. A fired transition and changeState both end in switchTo,
 * so exit and enter run in the same order either way.
 */
#include "engine/behavior/StateMachine.h"

#include "engine/behavior/State.h"

namespace DEVizedu2 {

StateMachine::StateMachine(GameObject* owner) : IComponent(Type)
{
    this->owner = owner;
}

// The transition is stored in the shared state, so it applies to every machine that uses that
// state.
void StateMachine::addTransition(bool (*condition)(GameObject*, float), State* from, State* to)
{
    from->addTransition(to, TransitionCondition(condition));
}

void StateMachine::update(float dt)
{
    if (!currentState) {
        return;
    }
    if (globalState) {
        globalState->enter(owner, dt);
    }
    // By index: a condition may add transitions to the state it is tested on.
    State* const testedState = currentState;
    for (std::size_t i = 0; i < testedState->transitions.size(); ++i) {
        if (testedState->transitions[i].condition(owner, dt)) {
            switchTo(testedState->transitions[i].target, dt);
            break;
        }
    }
    // Checked again because a transition may lead to a null target.
    if (currentState) {
        currentState->update(owner, dt);
    }
}

void StateMachine::changeState(State* state, float dt)
{
    switchTo(state, dt);
}

void StateMachine::switchTo(State* state, float dt)
{
    // Set before exit so the leaving state can see where the machine is going.
    nextState = state;
    if (currentState) {
        currentState->exit(owner, dt);
    }
    previousState = currentState;
    currentState = state;
    if (state) {
        state->enter(owner, dt);
    }
    nextState = nullptr;
}

} // namespace DEVizedu2
