#pragma once
// One state of a state machine, shared by every machine that uses it: one object per state class for the
// whole program. Whatever varies per object lives in the object, which every operation is given as its owner.
// The state's outgoing transitions are tested in the order they were added.

#include <vector>

#include "engine/core/Delegate.h"

namespace DEVizedu2 {

class GameObject;
class State;

// Holds for the owner now: (owner, dt) -> whether to switch.
using TransitionCondition = Delegate<bool(GameObject*, float)>;

struct Transition {
    TransitionCondition condition; // owned
    State* target = nullptr;       // the state to switch to; shared, not owned
};

class State {
public:
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    virtual ~State() = default;

    // The state has become current.
    virtual void enter(GameObject* owner, float dt) = 0;
    // Every update while the state is current, the update in which it became current included.
    virtual void update(GameObject* owner, float dt) = 0;
    // The state stops being current.
    virtual void exit(GameObject* owner, float dt) = 0;

    // Appends {a copy of condition, target}. The same transition added twice is there twice.
    void addTransition(State* target, const TransitionCondition& condition);

    std::vector<Transition> transitions; // tested in insertion order
};

} // namespace DEVizedu2
