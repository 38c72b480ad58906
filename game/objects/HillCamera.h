#pragma once
// An invisible area that frames a fixed view: while the player is inside it the level camera makes for one
// fixed point at a wide zoom, wherever the area itself stands; the player leaving hands the camera back to
// the level's usual follow.

#include "engine/objects/GameObject.h"

namespace DEVizedu2 {
class Event;
}

namespace ZarkinVask {

class HillCamera : public DEVizedu2::GameObject {
public:
    // The view the camera is held on while the player is inside.
    static constexpr float FocusX = 6100.0f;
    static constexpr float FocusY = -1510.0f;
    static constexpr float FocusZoom = 0.25f;

    // Listens for the player's contacts.
    HillCamera();

    // Hides the area's graphics.
    void initialize() override;

    // The player entering (again) focuses the running level's camera on the fixed view.
    void onCollisionStart(const DEVizedu2::Event* event);
    // The player leaving releases the camera.
    void onCollisionEnd(const DEVizedu2::Event* event);
};

} // namespace ZarkinVask
