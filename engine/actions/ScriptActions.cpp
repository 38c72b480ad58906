/*
 * Tweens a caller's float and triggers one-off script events. MathTo writes through a raw pointer
 * from start to stop, so the float must stay alive that long; the instant actions do their work in
 * a single execute.
 */
#include "engine/actions/ScriptActions.h"

#include <utility>

#include "engine/behavior/StateMachine.h"
#include "engine/objects/GameObject.h"

namespace DEVizedu2 {

MathTo::MathTo(float* target, float duration, float value, bool blocking, bool looping)
    : IntervalAction(duration, blocking, looping), target(target), to(value)
{
}

void MathTo::start()
{
    IntervalAction::start();
    if (target) {
        from = *target;
        delta = to - from;
    }
}

void MathTo::step(float t)
{
    if (target) {
        *target = from + delta * t;
    }
}

void MathTo::stop()
{
    started = false;
    // Writes `to` itself, so the end is exact whatever rounding from + delta would leave.
    if (target) {
        *target = to;
    }
}

Kill::Kill(GameObject* target, bool blocking, bool looping) : InstantAction(blocking, looping), target(target) {}

void Kill::execute()
{
    if (target) {
        // Only raises a flag, so the object still exists when execute returns.
        target->destroyRequested = true;
    }
}

ChangeStates::ChangeStates(StateMachine* machine, State* state, bool blocking, bool looping)
    : InstantAction(blocking, looping), machine(machine), state(state)
{
}

void ChangeStates::execute()
{
    if (machine) {
        machine->changeState(state, 0.0f);
    }
}

CallFunc::CallFunc(Delegate<void()> function, bool looping) : InstantAction(false, looping), function(std::move(function))
{
}

void CallFunc::execute()
{
    function();
}

} // namespace DEVizedu2
