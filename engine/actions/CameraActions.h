#pragma once
// Actions on the view: a tween of the graphics system's zoom and a pan of the camera.

#include "engine/actions/Action.h"
#include "engine/math/Vec2.h"

namespace DEVizedu2 {

class Camera;
class GraphicsSystem;

// Tweens GraphicsSystem::zoom from its value at the start to `zoom`, where it ends.
class CameraZoom : public IntervalAction {
public:
    CameraZoom(GraphicsSystem* graphics, float duration, float zoom, bool blocking, bool looping = false);

    void start() override;
    void step(float t) override;
    void stop() override;

    GraphicsSystem* graphics; // not owned
    float rateDivisor;        // the duration the rate is spread over
    float zoom;               // the zoom at the end
    float from = 0.0f;
    float rate = 0.0f;        // zoom change per second over rateDivisor
};

// Pans the camera by `offset` from where it stands at the start.
class CameraMove : public IntervalAction {
public:
    CameraMove(Camera* camera, float duration, float dx, float dy, bool blocking, bool looping = false);

    void start() override;
    void step(float t) override;
    void stop() override;

    Camera* camera; // not owned
    Vec2 offset;
    Vec2 from;
};

} // namespace DEVizedu2
