/*
 * Moves an object's transform, either along a swaying rise or straight to a point. GhostRise
 * records the position at its start, and both step and stop get theirs from positionAt, so the
 * path and its end follow one formula.
 */
#include "engine/actions/TransformActions.h"

#include <cmath>

#include "engine/objects/GameObject.h"

namespace DEVizedu2 {

namespace {
constexpr float Pi = 3.1415927f;
}

TransformComponent* transformOf(GameObject* object)
{
    return object ? object->getComponent<TransformComponent>() : nullptr;
}

GhostRise::GhostRise(TransformComponent* target, float duration, float sway, float rise, bool blocking,
                     bool looping)
    : IntervalAction(duration, blocking, looping), target(target), sway(sway), rise(rise)
{
}

GhostRise::GhostRise(GameObject* object, float duration, float sway, float rise, bool blocking, bool looping)
    : GhostRise(transformOf(object), duration, sway, rise, blocking, looping)
{
}

void GhostRise::start()
{
    IntervalAction::start();
    phase = 0.0f;
    if (target) {
        from = target->position;
    }
}

void GhostRise::step(float t)
{
    if (target) {
        target->position = positionAt(t);
    }
}

void GhostRise::stop()
{
    started = false;
    if (target) {
        // Progress 1 gives the full rise, even if the last step fell short of it.
        target->position = positionAt(1.0f);
    }
}

Vec2 GhostRise::positionAt(float t) const
{
    // With phase 0 the sine is 0 at progress 0, so the motion begins without a jump; a rise of 40
    // adds 20 to y at progress 0.5.
    return {from.x + std::sin(SwayHalfTurns * Pi * t + phase) * sway, from.y + rise * t};
}

SetPosition::SetPosition(TransformComponent* target, float x, float y, bool blocking, bool looping)
    : InstantAction(blocking, looping), target(target), x(x), y(y)
{
}

SetPosition::SetPosition(GameObject* object, float x, float y, bool blocking, bool looping)
    : SetPosition(transformOf(object), x, y, blocking, looping)
{
}

void SetPosition::execute()
{
    if (target) {
        target->position = {x, y};
    }
}

} // namespace DEVizedu2
