/*
 * Pumps the window's messages first, then passes the queues they filled to the input system, and
 * empties them last.
 */
#include "engine/core/UserInterfaceSystem.h"

#include "engine/core/InputSystem.h"
#include "engine/core/Win32.h"

namespace DEVizedu2 {

UserInterfaceSystem::UserInterfaceSystem(Win32* window, InputSystem* input)
    : ISystem(Type), window(window), input(input)
{
}

UserInterfaceSystem::~UserInterfaceSystem()
{
    delete window;
}

void UserInterfaceSystem::update(float dt)
{
    window->update(dt);
    input->readKeyQueues(window->keysDown, window->keysUp);
    input->readMouseQueues(window->mouseDown, window->mouseUp, window->wheel, window->mousePosition);
    // Without the clearing, the next update would report these presses again; mousePosition stays,
    // as it is a state and not an event.
    window->keysDown.clear();
    window->keysUp.clear();
    window->mouseDown.clear();
    window->mouseUp.clear();
    window->wheel = 0;
}

} // namespace DEVizedu2
