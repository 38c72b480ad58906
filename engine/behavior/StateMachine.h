#pragma once
// The component that drives an object through shared states: each update it tests the current state's
// transitions in order, switches on the first whose condition holds (exit, enter), then updates the state
// that is current. The game's machines derive from it; their constructors add the transition tables to the
// shared states and enter the first state with changeState, so a machine has a current state from the start.
//
// A machine is built in code, never read from an archetype: it cannot be cloned and reads and writes nothing.

#include "engine/core/ListPlace.h"
#include "engine/objects/IComponent.h"

namespace DEVizedu2 {

class GameObject;
class State;

class StateMachine : public IComponent {
public:
    static constexpr ComponentType Type = ComponentType::StateMachine;

    // owner is what every state operation and condition is given; it is the object the machine is attached to.
    explicit StateMachine(GameObject* owner);

    [[nodiscard]] IComponent* clone() const override { return nullptr; }
    void read(Serializer&) override {}
    void write(Serializer&) override {}

    // Adds the transition from -> to that condition guards.
    static void addTransition(bool (*condition)(GameObject*, float), State* from, State* to);

    // Nothing without a current state. Otherwise at most one transition fires, then the current state updates;
    // every call of the update gets the same dt.
    void update(float dt);
    // Switches at once, whatever the transitions say: the current state exits (when there is one), state
    // enters. Switching to the current state exits and re-enters it. The new state first updates in the next
    // update.
    void changeState(State* state, float dt);

    State* previousState = nullptr; // current before the last change; null before the first
    State* currentState = nullptr;  // null until the first changeState
    State* nextState = nullptr;     // the target between the old state's exit and the new state's enter; else null
    State* globalState = nullptr;   // when set, entered at the start of every update; nothing in the engine sets it
    ListPlace<StateMachine> behaviorPlace; // its place in the behavior system's machines

private:
    // The change itself, shared by a fired transition and changeState.
    void switchTo(State* state, float dt);
};

} // namespace DEVizedu2
