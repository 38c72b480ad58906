#include "engine/actions/Action.h"

namespace DEVizedu2 {

void IntervalAction::update(float dt)
{
    elapsed += dt;
    // An action of duration 0 is at its end at once, so it finishes in its first update.
    const float t = duration != 0.0f ? elapsed / duration : 1.0f;
    if (t < 1.0f) {
        step(t);
    } else {
        finished = true;
    }
}

void IntervalAction::start()
{
    started = true;
    elapsed = 0.0f;
}

void InstantAction::update(float)
{
    finished = true;
}

void InstantAction::start()
{
    started = true;
    execute();
}

} // namespace DEVizedu2
