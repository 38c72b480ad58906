/*
 * Decides from the flag byte whether a system runs in a sub-step or once per frame, and times
 * every update that does run. Both wrappers go through timedUpdate, which adds to timeThisFrame.
 * The frame call has to follow the frame's sub-steps, because it clears ActiveThisFrame.
 */
#include "engine/core/ISystem.h"

namespace DEVizedu2 {

const std::map<std::string, int>& SystemTypeNames()
{
    static const std::map<std::string, int> names{
        {"Interface System", 1},   {"Input System", 2},    {"Graphics System", 3},
        {"Physics System", 4},     {"Sound System", 5},    {"Game State Manager", 6},
        {"Event Dispatcher", 7},   {"Behavior System", 8}, {"Blank System", 9},
        {"Editor System", 11},     {"Virtual System", 12},
    };
    return names;
}

ISystem::ISystem(SystemType systemType, int firstHandledType, int secondHandledType)
    : type(static_cast<int>(systemType))
{
    if (firstHandledType) {
        handledTypes.insert(firstHandledType);
    }
    if (secondHandledType) {
        handledTypes.insert(secondHandledType);
    }
}

void ISystem::runFixedUpdate(float step)
{
    if (!(flags & SystemFlags::Suspended) && (flags & SystemFlags::ActiveThisFrame) &&
        !(flags & SystemFlags::FrameRate)) {
        timedUpdate(step);
        if (flags & SystemFlags::OncePerFrame) {
            flags &= static_cast<unsigned char>(~SystemFlags::ActiveThisFrame);
        }
    } else if (flags & SystemFlags::ZeroStepWhenIdle) {
        // Suspended systems, FrameRate systems and those whose OncePerFrame update is already done
        // reach this branch too.
        timedUpdate(0.0f);
    }
}

void ISystem::runFrameUpdate(float dt)
{
    if (!(flags & SystemFlags::Suspended) && (flags & SystemFlags::ActiveThisFrame) &&
        (flags & SystemFlags::FrameRate)) {
        timedUpdate(dt);
    }
    flags &= static_cast<unsigned char>(~SystemFlags::ActiveThisFrame);
}

void ISystem::timedUpdate(float dt)
{
    // Restarts the lap, so the time since the previous update is not counted as time spent in this
    // one.
    timer.start = timer.last = timer.read();
    update(dt);
    timeThisFrame += static_cast<float>(timer.lapSeconds());
}

} // namespace DEVizedu2
