#pragma once
// The level camera's arithmetic: the view the level takes a zoom to give, the follow step toward a target,
// keeping the view inside the level's camera area, and the on-screen test.

#include "engine/math/Vec2.h"

namespace ZarkinVask::Levels {

// The level takes the view at zoom Z to be (ViewWidth / Z) x (ViewHeight / Z) world units around the camera.
inline constexpr float ViewWidth = 1280.0f;
inline constexpr float ViewHeight = 720.0f;

// The follow step is d * |d| / 2048 for a lag d: faster the farther the camera lags, without a limit.
inline constexpr float FollowStepScale = 0.0625f;
inline constexpr float FollowLagScale = 0.0078125f;
// A level object's fixed target is approached at a quarter of that.
inline constexpr float OverrideStepFactor = 0.25f;

// Half the view's width and height at the zoom. A zoom at or below 0 gives no view size to divide by; the
// view is then taken at zoom 1.
[[nodiscard]] DEVizedu2::Vec2 viewHalfExtent(float zoom);

// The camera position after one follow step toward target (one step per update, not scaled by time).
[[nodiscard]] DEVizedu2::Vec2 cameraStepToward(DEVizedu2::Vec2 camera, DEVizedu2::Vec2 target, bool overridden);

// The camera moved so the view stays inside the area between upperLeft (left and top edges) and lowerRight
// (right and bottom edges), y pointing up. Where the area is smaller than the view, the left and top edges win.
[[nodiscard]] DEVizedu2::Vec2 keepCameraInBounds(DEVizedu2::Vec2 camera, DEVizedu2::Vec2 upperLeft,
                                                 DEVizedu2::Vec2 lowerRight, float zoom);

// The point lies strictly inside the view around the camera at the zoom.
[[nodiscard]] bool isInView(DEVizedu2::Vec2 camera, float zoom, DEVizedu2::Vec2 point);

} // namespace ZarkinVask::Levels
