#pragma once
// The view the world is drawn through: one camera, and the viewport of client pixels it is drawn into.

namespace DEVizedu2 {

class Camera {
public:
    Camera() = default;
    Camera(float x, float y, float zoom) : x(x), y(y), zoom(zoom) {}

    float x = 0.0f; // the world point the view is centred on
    float y = 0.0f;
    // The renderer's scale: the visible world width is the projection width / zoom; at 0 or below the view
    // shrinks by 1 - zoom instead.
    float zoom = 1.0f;
};

class Viewport {
public:
    // The letterbox is fitted to the window before the first frame is drawn.
    static constexpr float InitialWidth = 1280.0f;
    static constexpr float InitialHeight = 720.0f;

    Viewport() = default;
    Viewport(float x, float y, float width, float height, Camera* camera)
        : x(x), y(y), width(width), height(height), camera(camera)
    {
    }

    // Client pixels, origin at the top left.
    float x = 0.0f;
    float y = 0.0f;
    float width = InitialWidth;
    float height = InitialHeight;
    Camera* camera = nullptr; // not owned; without one the viewport gets a fixed view
};

} // namespace DEVizedu2
