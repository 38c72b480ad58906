/*
 * Passes actions to the component's own list, which ignores null ones.
 */
#include "engine/actions/ActionComponent.h"

namespace DEVizedu2 {

void ActionComponent::addAction(Action* action, int lane)
{
    actions->addAction(action, lane);
}

void ActionComponent::addActionFront(Action* action)
{
    actions->addActionFront(action, FrontLane);
}

void ActionComponent::clear()
{
    // Called from a running action, this defers deletion until the list's walk ends.
    actions->clear();
}

} // namespace DEVizedu2
