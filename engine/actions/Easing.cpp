/*
 * Computes the easing curves and passes their result to a wrapped tween. EaseAction forwards start
 * and stop to the inner action, and its step sends the progress through the virtual ease before
 * handing it on. The end position comes from the inner stop, not from the curve's last value.
 */
#include "engine/actions/Easing.h"

#include <cmath>

namespace DEVizedu2 {

namespace {

constexpr float ElasticPi = 3.1415927f;
constexpr float ElasticDecay = -10.0f; // exponent of 2 per unit of progress

// The bounce curve is four parabolas of this steepness. The breaks and shifts are these six-place decimals
// (1/2.75, 2/2.75, 2.5/2.75 and 1.5/2.75, 2.25/2.75, 2.625/2.75), not the exact fractions.
constexpr float BounceSteepness = 7.5625f;
constexpr float BounceFirstBreak = 0.363636f;
constexpr float BounceSecondBreak = 0.727273f;
constexpr float BounceThirdBreak = 0.909091f;
constexpr float BounceSecondShift = 0.545455f;
constexpr float BounceThirdShift = 0.818182f;
constexpr float BounceFourthShift = 0.954545f;
constexpr float BounceSecondFloor = 0.75f;
constexpr float BounceThirdFloor = 0.9375f;
constexpr float BounceFourthFloor = 0.984375f;

} // namespace

float easeIn(float t, float rate)
{
    return std::pow(t, rate);
}

float easeOut(float t, float rate)
{
    // With rate 2 the exponent is 0.5, so progress 0.25 already gives 0.5.
    const float exponent = 1.0f / rate;
    return std::pow(t, exponent);
}

float easeInOut(float t, float rate)
{
    const float u = 2.0f * t;
    // With rate 2, progress 0.25 gives u = 0.5 and 0.125, while 0.75 gives u = 1.5 and 0.875; both
    // halves meet at 0.5.
    if (u < 1.0f) {
        return 0.5f * std::pow(u, rate);
    }
    return 1.0f - 0.5f * std::pow(2.0f - u, rate);
}

float easeElasticOut(float t, float period)
{
    // The ends are returned exactly, since at 1 the decayed wave could still be off by up to
    // 2^-10, about 0.001.
    if (t == 0.0f || t == 1.0f) {
        return t;
    }
    return std::pow(2.0f, ElasticDecay * t) * std::sin((t - period / 4.0f) * (2.0f * ElasticPi) / period) + 1.0f;
}

float easeBounceOut(float t)
{
    if (t < BounceFirstBreak) {
        return BounceSteepness * t * t;
    }
    if (t < BounceSecondBreak) {
        // Measured from the parabola's lowest point: progress 0.5 gives u = -0.045455 and a result
        // of about 0.7656.
        const float u = t - BounceSecondShift;
        return BounceSteepness * u * u + BounceSecondFloor;
    }
    if (t < BounceThirdBreak) {
        const float u = t - BounceThirdShift;
        return BounceSteepness * u * u + BounceThirdFloor;
    }
    const float u = t - BounceFourthShift;
    return BounceSteepness * u * u + BounceFourthFloor;
}

EaseAction::EaseAction(IntervalAction* inner)
    : IntervalAction(inner ? inner->duration : 0.0f, inner && inner->blocking, inner && inner->looping),
      inner(inner)
{
    // Takes over the state of an inner action that may already have been started or paused.
    if (inner) {
        started = inner->started;
        finished = inner->finished;
        paused = inner->paused;
        elapsed = inner->elapsed;
    }
}

void EaseAction::start()
{
    IntervalAction::start();
    if (inner) {
        inner->start();
    }
}

void EaseAction::stop()
{
    started = false;
    if (inner) {
        inner->stop();
    }
}

void EaseAction::step(float t)
{
    if (inner) {
        const float eased = ease(t);
        inner->step(eased);
    }
}

} // namespace DEVizedu2
