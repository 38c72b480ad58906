#include "engine/core/FrameRateController.h"

namespace DEVizedu2 {

float FrameRateController::tick()
{
    measuredDelta = delta = static_cast<float>(timer.lapSeconds());
    if (limiterOn) {
        waited = 0.0f;
        waitTarget = frameTime - delta;
        // A counter with no frequency measures nothing, so waiting on it would never end.
        if (waitTarget > 0.0f && timer.msPerTick > 0.0) {
            while (waited < waitTarget) {
                waited += static_cast<float>(timer.lapSeconds());
            }
        }
        delta += waited;
    }
    return delta < maxDelta ? delta : maxDelta;
}

} // namespace DEVizedu2
