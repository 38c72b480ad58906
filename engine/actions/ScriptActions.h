#pragma once
// The actions that shape a script rather than move anything: waiting, tweening a plain number, calling game
// code, switching a state machine and removing an object.

#include "engine/actions/Action.h"
#include "engine/core/Delegate.h"

namespace DEVizedu2 {

class GameObject;
class State;
class StateMachine;

// Does nothing for its duration; blocking, it holds the actions behind it in its lane that long.
class Wait : public IntervalAction {
public:
    explicit Wait(float duration, bool blocking, bool looping = false) : IntervalAction(duration, blocking, looping) {}
    void step(float) override {}
};

// Tweens a float the caller owns from its value at the start to `to`.
class MathTo : public IntervalAction {
public:
    MathTo(float* target, float duration, float value, bool blocking, bool looping = false);

    void start() override;
    void step(float t) override;
    void stop() override;

    float* target; // not owned
    float to;
    float from = 0.0f;
    float delta = 0.0f;
};

// Asks for the object's deletion: the object factory deletes it after its current or next pass, so the object
// is updated once more first.
class Kill : public InstantAction {
public:
    Kill(GameObject* target, bool blocking, bool looping = false);
    void execute() override;
    GameObject* target; // not owned
};

// Switches the machine to the state at once (exit, enter), whatever its transitions say.
class ChangeStates : public InstantAction {
public:
    ChangeStates(StateMachine* machine, State* state, bool blocking, bool looping = false);
    void execute() override;
    StateMachine* machine; // not owned
    State* state;          // shared, not owned
};

// Calls game code. Never blocking.
class CallFunc : public InstantAction {
public:
    // Takes the delegate's call object over.
    explicit CallFunc(Delegate<void()> function, bool looping = false);
    void execute() override;
    Delegate<void()> function; // owned
};

} // namespace DEVizedu2
