#pragma once
// Actions on an object's transform: tweens of its position, scale and rotation, the swaying rise of a freed
// ghost, and an instant placement. Each tween takes its start value when it starts, not when it is made, so it
// runs from wherever the object stands by then; a looping tween runs again from where the last pass ended.
//
// A tween "to" a value ends exactly there; a tween "by" an amount ends the amount away from its start. The
// constructors take the transform itself or an object, whose transform they take; without a transform the
// action runs its time and touches nothing.

#include "engine/actions/Action.h"
#include "engine/math/Vec2.h"
#include "engine/objects/TransformComponent.h"

namespace DEVizedu2 {

class GameObject;

// The transform of the object, or null without object or transform.
[[nodiscard]] TransformComponent* transformOf(GameObject* object);

// Tweens one field of a transform from its value at the start to `to`.
template <class Value, Value TransformComponent::*Field>
class TransformTweenTo : public IntervalAction {
public:
    TransformTweenTo(TransformComponent* target, float duration, Value to, bool blocking, bool looping)
        : IntervalAction(duration, blocking, looping), target(target), to(to)
    {
    }

    void start() override
    {
        IntervalAction::start();
        if (target) {
            from = target->*Field;
            delta = to - from;
        }
    }
    void step(float t) override
    {
        if (target) {
            target->*Field = from + delta * t;
        }
    }
    void stop() override
    {
        started = false;
        if (target) {
            target->*Field = to;
        }
    }

    TransformComponent* target; // not owned
    Value from{};
    Value delta{};
    Value to;
};

// Tweens one field of a transform by `offset` from its value at the start.
template <class Value, Value TransformComponent::*Field>
class TransformTweenBy : public IntervalAction {
public:
    TransformTweenBy(TransformComponent* target, float duration, Value offset, bool blocking, bool looping)
        : IntervalAction(duration, blocking, looping), target(target), offset(offset)
    {
    }

    void start() override
    {
        IntervalAction::start();
        if (target) {
            from = target->*Field;
        }
    }
    void step(float t) override
    {
        if (target) {
            target->*Field = from + offset * t;
        }
    }
    void stop() override
    {
        started = false;
        if (target) {
            target->*Field = from + offset;
        }
    }

    TransformComponent* target; // not owned
    Value from{};
    Value offset;
};

class MoveTo : public TransformTweenTo<Vec2, &TransformComponent::position> {
public:
    MoveTo(TransformComponent* target, float duration, float x, float y, bool blocking, bool looping = false)
        : TransformTweenTo(target, duration, Vec2{x, y}, blocking, looping)
    {
    }
    MoveTo(GameObject* object, float duration, float x, float y, bool blocking, bool looping = false)
        : MoveTo(transformOf(object), duration, x, y, blocking, looping)
    {
    }
};

class MoveBy : public TransformTweenBy<Vec2, &TransformComponent::position> {
public:
    MoveBy(TransformComponent* target, float duration, float dx, float dy, bool blocking, bool looping = false)
        : TransformTweenBy(target, duration, Vec2{dx, dy}, blocking, looping)
    {
    }
    MoveBy(GameObject* object, float duration, float dx, float dy, bool blocking, bool looping = false)
        : MoveBy(transformOf(object), duration, dx, dy, blocking, looping)
    {
    }
};

class ScaleTo : public TransformTweenTo<Vec2, &TransformComponent::scale> {
public:
    ScaleTo(TransformComponent* target, float duration, float sx, float sy, bool blocking, bool looping = false)
        : TransformTweenTo(target, duration, Vec2{sx, sy}, blocking, looping)
    {
    }
    ScaleTo(GameObject* object, float duration, float sx, float sy, bool blocking, bool looping = false)
        : ScaleTo(transformOf(object), duration, sx, sy, blocking, looping)
    {
    }
};

class ScaleBy : public TransformTweenBy<Vec2, &TransformComponent::scale> {
public:
    ScaleBy(TransformComponent* target, float duration, float dx, float dy, bool blocking, bool looping = false)
        : TransformTweenBy(target, duration, Vec2{dx, dy}, blocking, looping)
    {
    }
    ScaleBy(GameObject* object, float duration, float dx, float dy, bool blocking, bool looping = false)
        : ScaleBy(transformOf(object), duration, dx, dy, blocking, looping)
    {
    }
};

// Radians.
class RotateTo : public TransformTweenTo<float, &TransformComponent::rotation> {
public:
    RotateTo(TransformComponent* target, float duration, float angle, bool blocking, bool looping = false)
        : TransformTweenTo(target, duration, angle, blocking, looping)
    {
    }
    RotateTo(GameObject* object, float duration, float angle, bool blocking, bool looping = false)
        : RotateTo(transformOf(object), duration, angle, blocking, looping)
    {
    }
};

// Radians.
class RotateBy : public TransformTweenBy<float, &TransformComponent::rotation> {
public:
    RotateBy(TransformComponent* target, float duration, float angle, bool blocking, bool looping = false)
        : TransformTweenBy(target, duration, angle, blocking, looping)
    {
    }
    RotateBy(GameObject* object, float duration, float angle, bool blocking, bool looping = false)
        : RotateBy(transformOf(object), duration, angle, blocking, looping)
    {
    }
};

// A freed ghost drifting up: it rises steadily by `rise` while swaying `sway` to either side of its start x,
// three and a half full swings over the whole rise, and ends at its start x.
class GhostRise : public IntervalAction {
public:
    // Half-turns of the sway over the whole rise.
    static constexpr float SwayHalfTurns = 7.0f;

    GhostRise(TransformComponent* target, float duration, float sway, float rise, bool blocking,
              bool looping = false);
    GhostRise(GameObject* object, float duration, float sway, float rise, bool blocking, bool looping = false);

    void start() override;
    void step(float t) override;
    // The step's value at progress 1.
    void stop() override;

    TransformComponent* target; // not owned
    Vec2 from;
    float sway;        // world units either side of the start x
    float rise;        // world units upward over the whole action
    float phase = 0.0f; // radians added to the sway's angle

private:
    [[nodiscard]] Vec2 positionAt(float t) const;
};

// Puts the object at (x, y) at once.
class SetPosition : public InstantAction {
public:
    SetPosition(TransformComponent* target, float x, float y, bool blocking, bool looping = false);
    SetPosition(GameObject* object, float x, float y, bool blocking, bool looping = false);

    void execute() override;

    TransformComponent* target; // not owned
    float x;
    float y;
};

} // namespace DEVizedu2
