#include "game/flow/level/LevelCamera.h"

namespace ZarkinVask::Levels {

using DEVizedu2::Vec2;

Vec2 viewHalfExtent(float zoom)
{
    const float z = zoom > 0.0f ? zoom : 1.0f;
    return {ViewWidth / z * 0.5f, ViewHeight / z * 0.5f};
}

Vec2 cameraStepToward(Vec2 camera, Vec2 target, bool overridden)
{
    const Vec2 lag = target - camera;
    Vec2 step = lag * FollowStepScale * lag.length() * FollowLagScale;
    if (overridden) {
        step *= OverrideStepFactor;
    }
    return camera + step;
}

Vec2 keepCameraInBounds(Vec2 camera, Vec2 upperLeft, Vec2 lowerRight, float zoom)
{
    // The far edges are fitted first and the near ones last, so in an area smaller than the view the left
    // and top edges win in every update; fitting either edge alone would flip the camera between both fits.
    const Vec2 half = viewHalfExtent(zoom);
    if (lowerRight.x < camera.x + half.x) {
        camera.x = lowerRight.x - half.x;
    }
    if (upperLeft.x > camera.x - half.x) {
        camera.x = upperLeft.x + half.x;
    }
    if (lowerRight.y > camera.y - half.y) {
        camera.y = lowerRight.y + half.y;
    }
    if (upperLeft.y < camera.y + half.y) {
        camera.y = upperLeft.y - half.y;
    }
    return camera;
}

bool isInView(Vec2 camera, float zoom, Vec2 point)
{
    const Vec2 half = viewHalfExtent(zoom);
    return camera.x - half.x < point.x && point.x < camera.x + half.x && camera.y - half.y < point.y &&
           point.y < camera.y + half.y;
}

} // namespace ZarkinVask::Levels
