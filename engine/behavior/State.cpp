/*
 * Appends guarded transitions to a state; earlier ones win.
 */
#include "engine/behavior/State.h"

namespace DEVizedu2 {

void State::addTransition(State* target, const TransitionCondition& condition)
{
    transitions.push_back({condition, target});
}

} // namespace DEVizedu2
