#pragma once
// Paces the main loop at 60 frames a second: each tick busy-waits for the rest of 1/60 s on the performance
// counter (it never sleeps) and returns the frame time, at most 0.1 s.

#include "engine/core/Timer.h"

namespace DEVizedu2 {

class FrameRateController {
public:
    static constexpr int DefaultFps = 60;
    static constexpr float DefaultFrameTime = 1.0f / DefaultFps;
    static constexpr float DefaultMaxDelta = 0.1f;

    // Returns the frame time in seconds.
    float tick();

    bool limiterOn = true;
    int fps = DefaultFps;
    float waited = 0.0f;        // seconds busy-waited in the last tick
    float measuredDelta = 0.0f; // seconds measured at the start of the last tick, before waiting and the cap
    float frameTime = DefaultFrameTime; // also the sub-step length of Core::step
    float maxDelta = DefaultMaxDelta;
    float delta = 0.0f;         // measured plus waited seconds
    float waitTarget = 0.0f;    // what the last tick waited for
    Timer timer;
};

} // namespace DEVizedu2
