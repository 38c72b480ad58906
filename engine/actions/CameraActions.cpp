#include "engine/actions/CameraActions.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsSystem.h"

namespace DEVizedu2 {

CameraZoom::CameraZoom(GraphicsSystem* graphics, float duration, float zoom, bool blocking, bool looping)
    : IntervalAction(duration, blocking, looping), graphics(graphics), rateDivisor(duration), zoom(zoom)
{
}

void CameraZoom::start()
{
    IntervalAction::start();
    if (graphics) {
        from = graphics->zoom;
        // A zoom of no duration has no rate: it only snaps to its end in stop.
        rate = rateDivisor > 0.0f ? (zoom - from) / rateDivisor : 0.0f;
    }
}

void CameraZoom::step(float t)
{
    // The rate is per second of rateDivisor, so progress t stands for t * rateDivisor seconds: the zoom
    // runs the whole way from `from` to `zoom` over the action.
    if (graphics) {
        graphics->zoom = from + rate * (t * rateDivisor);
    }
}

void CameraZoom::stop()
{
    started = false;
    if (graphics) {
        graphics->zoom = zoom;
    }
}

CameraMove::CameraMove(Camera* camera, float duration, float dx, float dy, bool blocking, bool looping)
    : IntervalAction(duration, blocking, looping), camera(camera), offset{dx, dy}
{
}

void CameraMove::start()
{
    IntervalAction::start();
    if (camera) {
        from = {camera->x, camera->y};
    }
}

void CameraMove::step(float t)
{
    if (camera) {
        camera->x = from.x + offset.x * t;
        camera->y = from.y + offset.y * t;
    }
}

void CameraMove::stop()
{
    started = false;
    if (camera) {
        camera->x = from.x + offset.x;
        camera->y = from.y + offset.y;
    }
}

} // namespace DEVizedu2
