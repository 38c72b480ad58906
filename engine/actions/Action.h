#pragma once
// The base of every scripted step: tweens and waits run for a time (IntervalAction), calls and effects happen
// once (InstantAction). An action stands in one lane of one ActionList, which starts, updates, stops and
// deletes it.

#include "engine/core/PooledAllocation.h"

namespace DEVizedu2 {

// Actions and action lists (one per object with actions) are pooled, as components are.
class Action {
public:
    static void* operator new(std::size_t size) { return poolAllocate<Action>(size); }
    static void operator delete(void* block, std::size_t size) noexcept { poolFree<Action>(block, size); }
    explicit Action(bool blocking = false, bool looping = false) : blocking(blocking), looping(looping) {}
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;
    virtual ~Action() = default;

    virtual void update(float dt) = 0;
    virtual void start() { started = true; }
    virtual void stop() { started = false; }

    bool started = false;  // start has run and stop has not run since; the list starts it before its first update
    bool finished = false; // set by update when done; the list then stops it and deletes or recycles it
    bool paused = false;   // neither started nor updated by its list; a paused list returns from update at once
    bool blocking;         // the actions behind it in its lane wait while it stands there
    bool looping;          // when finished it is stopped and moved to the end of its lane instead of deleted
};

class IntervalAction : public Action {
public:
    IntervalAction(float duration, bool blocking, bool looping) : Action(blocking, looping), duration(duration) {}

    // Advances by dt and steps to the progress reached; finishes once the duration is reached. Progress 1 is
    // never stepped to: each interval action's stop puts its target at the end value.
    void update(float dt) override;
    void start() override;
    // Applies progress t in [0, 1) to the target.
    virtual void step(float t) = 0;

    float elapsed = 0.0f;  // seconds since start
    float duration;        // seconds
};

class InstantAction : public Action {
public:
    explicit InstantAction(bool blocking = false, bool looping = false) : Action(blocking, looping) {}

    // Finishes at once: the effect took place in start, in the same update of the list.
    void update(float dt) override;
    // Starts and executes.
    void start() override;
    // The one-shot effect.
    virtual void execute() = 0;
};

} // namespace DEVizedu2
