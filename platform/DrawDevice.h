#pragma once
// The draw device under the renderer: meshes, textures, effects, viewport, drawing and presenting.
// Backends: platform/sdl (OpenGL 3.3 core), platform/headless (a recorder of every draw).

namespace platform {

class DrawDevice {
public:
    virtual ~DrawDevice() = default;
};

} // namespace platform
