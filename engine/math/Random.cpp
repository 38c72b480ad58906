/*
 * Scales single draws of the run-time generator to floats and integers, so each call moves the
 * shared sequence on by one, except for a FloatRange whose ends are equal.
 */
#include "engine/math/Random.h"

#include "platform/Random.h"

namespace DEVizedu2 {

float randomUnit()
{
    return static_cast<float>(platform::crt::rand()) / static_cast<float>(platform::crt::RandMax);
}

int randomBelow(int bound)
{
    return platform::crt::rand() % bound;
}

float randomInRange(float min, float max)
{
    const float offset = randomUnit() * (max - min);
    return min + offset;
}

float FloatRange::random() const
{
    if (min == max)
        return min;
    return randomInRange(min, max);
}

} // namespace DEVizedu2
