#pragma once
// Easing wrappers: each owns another tween and hands it a bent progress, so a move, scale or fade starts
// slowly, ends slowly, overshoots and settles, or bounces, while the inner tween still decides what moves.
// The wrapper takes the inner action's flags and timing at construction and stands in the lane in its place;
// the inner action is never in a list itself and its own update never runs.

#include <memory>

#include "engine/actions/Action.h"

namespace DEVizedu2 {

// Curves of progress t in [0, 1).
[[nodiscard]] float easeIn(float t, float rate);
[[nodiscard]] float easeOut(float t, float rate);
[[nodiscard]] float easeInOut(float t, float rate);
[[nodiscard]] float easeElasticOut(float t, float period);
[[nodiscard]] float easeBounceOut(float t);

// The shared part of the five wrappers. A wrapper made around nothing lasts no time and moves nothing.
class EaseAction : public IntervalAction {
public:
    // Takes ownership of inner.
    explicit EaseAction(IntervalAction* inner);

    void start() override;
    // The inner action's stop puts its target at the end value.
    void stop() override;
    void step(float t) override;
    // The curve: the progress handed to the inner action for t.
    [[nodiscard]] virtual float ease(float t) const = 0;

    std::unique_ptr<IntervalAction> inner; // owned; null only when made around nothing
};

// f(t) = t^rate.
class EaseIn : public EaseAction {
public:
    EaseIn(IntervalAction* inner, float rate) : EaseAction(inner), rate(rate) {}
    [[nodiscard]] float ease(float t) const override { return easeIn(t, rate); }
    float rate;
};

// f(t) = t^(1/rate).
class EaseOut : public EaseAction {
public:
    EaseOut(IntervalAction* inner, float rate) : EaseAction(inner), rate(rate) {}
    [[nodiscard]] float ease(float t) const override { return easeOut(t, rate); }
    float rate;
};

// EaseIn over the first half, its mirror over the second.
class EaseInOut : public EaseAction {
public:
    EaseInOut(IntervalAction* inner, float rate) : EaseAction(inner), rate(rate) {}
    [[nodiscard]] float ease(float t) const override { return easeInOut(t, rate); }
    float rate;
};

// Overshoots the end and swings back with a decaying oscillation of this period.
class EaseElasticOut : public EaseAction {
public:
    EaseElasticOut(IntervalAction* inner, float period) : EaseAction(inner), period(period) {}
    [[nodiscard]] float ease(float t) const override { return easeElasticOut(t, period); }
    float period; // in units of progress
};

// Reaches the end early and bounces back three times, each lower.
class EaseBounceOut : public EaseAction {
public:
    explicit EaseBounceOut(IntervalAction* inner) : EaseAction(inner) {}
    [[nodiscard]] float ease(float t) const override { return easeBounceOut(t); }
};

} // namespace DEVizedu2
