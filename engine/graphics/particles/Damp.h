#pragma once
// Frame-rate independent damping: a factor given per fixed frame (1/60 s) applied for any time step, so a
// step of two frames applies it squared.

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace DEVizedu2 {

// The core's fixed frame time, read at the first call (the frame time of a core built without settings
// when no core exists yet).
[[nodiscard]] float fixedFrameTime();

// value x factor^(dt / T) with T the fixed frame time; nothing when T is 0 or less.
void damp(float& value, float dt, float factor);
// All four channels.
void damp(Color& value, float dt, float factor);
// Both components.
void damp(Vec2& value, float dt, float factor);
// Red, green and blue; alpha is kept.
void dampRgb(Color& value, float dt, float factor);

} // namespace DEVizedu2
