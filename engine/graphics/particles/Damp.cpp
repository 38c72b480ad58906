/*
 * Scales values by a power of a per-frame factor, with the colour and vector forms passing each
 * component to the float form.
 */
#include "engine/graphics/particles/Damp.h"

#include <cmath>

#include "engine/core/Core.h"

namespace DEVizedu2 {

float fixedFrameTime()
{
    // Being static, this keeps its first value even if the controller's frame time changes later.
    static const float frameTime =
        Core::instance ? Core::instance->frameRateController.frameTime : FrameRateController::DefaultFrameTime;
    return frameTime;
}

void damp(float& value, float dt, float factor)
{
    const float frameTime = fixedFrameTime();
    if (frameTime <= 0.0f) {
        return;
    }
    // With a frame time of 1/60 s and factor 0.9, a dt of 1/30 s multiplies by 0.81.
    value *= std::pow(factor, dt / frameTime);
}

void damp(Color& value, float dt, float factor)
{
    damp(value.r, dt, factor);
    damp(value.g, dt, factor);
    damp(value.b, dt, factor);
    damp(value.a, dt, factor);
}

void damp(Vec2& value, float dt, float factor)
{
    damp(value.x, dt, factor);
    damp(value.y, dt, factor);
}

void dampRgb(Color& value, float dt, float factor)
{
    damp(value.r, dt, factor);
    damp(value.g, dt, factor);
    damp(value.b, dt, factor);
}

} // namespace DEVizedu2
