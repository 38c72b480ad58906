#pragma once
// The draw device under the renderer: meshes, textures, effects, viewport, drawing and presenting.
// Backends: platform/sdl (OpenGL 3.3 core), platform/headless (a recorder of every draw).
//
// The device draws the way the renderer expects of it: no face culling (mirrored sprites have reversed
// winding), straight alpha blending, no depth test, no near or far clipping (debug lines sit at the far end
// of the depth range), pixel rectangles with a top-left origin. Matrices are handed over as the renderer
// builds them: 16 floats row-major, points are row vectors multiplied on the left (p' = p x M).
//
// Effects are our own container of GLSL (see platform/shared/EffectContainer.h). Parameter values live on
// the effect: a value set before beginPass takes effect at beginPass, a value set inside a pass only at
// commitChanges.

#include <compare>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Window.h"

namespace platform {

// A colour as 0xAARRGGBB.
using Argb = std::uint32_t;

// One mesh vertex, 24 bytes: position, colour (0xAARRGGBB), texture coordinate (v = 0 is the image's top row).
struct DrawVertex {
    float x = 0;
    float y = 0;
    float z = 0;
    Argb color = 0xFFFFFFFF;
    float u = 0;
    float v = 0;
};
static_assert(sizeof(DrawVertex) == 24);

// One end of a debug line, 16 bytes.
struct LineVertex {
    float x = 0;
    float y = 0;
    float z = 0;
    Argb color = 0xFFFFFFFF;
};
static_assert(sizeof(LineVertex) == 16);

// Device objects are named by ids; value 0 is "none". A device never hands out an id twice, so a stale id
// names nothing and every call on it does nothing.
struct MeshId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    auto operator<=>(const MeshId&) const = default;
};
struct TextureId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    auto operator<=>(const TextureId&) const = default;
};
struct EffectId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    auto operator<=>(const EffectId&) const = default;
};

struct TextureLoad {
    TextureId texture; // none when the file did not open or decode
    int width = 0;     // the image's own size in texels; 0 when it failed
    int height = 0;
};

struct EffectLoad {
    EffectId effect;       // none when it failed
    bool fileRead = false; // false: the file could not be read, and there is no compiler text
    std::string errors;    // when the file was read but did not build: the container's or compiler's text
};

// What the device is (re)made with: the back-buffer size and mode the renderer keeps, and vsync
// (on: one frame per vertical blank; off: present at once).
struct PresentSettings {
    int width = 0;
    int height = 0;
    bool fullScreen = false;
    bool vsync = true;
};

class DrawDevice {
public:
    DrawDevice() = default;
    DrawDevice(const DrawDevice&) = delete;
    DrawDevice& operator=(const DrawDevice&) = delete;
    virtual ~DrawDevice() = default;

    // Makes the device on the program's window (which must exist by now). False when it could not be made
    // (why is in lastError()); every other call then does nothing. A second init acts as a reset.
    virtual bool init(const PresentSettings& settings) = 0;
    [[nodiscard]] virtual std::string lastError() const = 0;
    // After a change of window size, mode or vsync: the back buffer follows the window, the swap interval
    // follows settings.vsync, the fixed draw states are set again (solid fill), and the viewport is the
    // whole back buffer. Device objects survive.
    virtual void reset(const PresentSettings& settings) = 0;

    // Static buffers, written once. Indices are 16-bit and count three per triangle.
    virtual MeshId createMesh(std::span<const DrawVertex> vertices, std::span<const std::uint16_t> indices) = 0;
    virtual void destroyMesh(MeshId mesh) = 0;
    // A PNG or JPG file, decoded with its alpha, at its own size.
    virtual TextureLoad createTexture(const std::string& path) = 0;
    virtual void destroyTexture(TextureId texture) = 0;
    // True when every texel of the area (texels, origin top left) has alpha 255. False when the device
    // keeps no texels, for an unknown texture, and for an area without texels or reaching outside the texture.
    [[nodiscard]] virtual bool opaqueTexels(TextureId texture, const Rect& area) = 0;
    // False when opaqueTexels can only ever answer false, so there is no use asking it.
    [[nodiscard]] virtual bool knowsTexels() const = 0;
    virtual EffectLoad createEffect(const std::string& path) = 0;
    virtual void destroyEffect(EffectId effect) = 0;

    // Starts drawing with an effect and returns the number of passes of the technique to draw with: the one
    // named, or with an empty name the effect's current one (at first its first technique). The named
    // technique becomes the current one; an unknown name gives 0 passes.
    virtual int beginEffect(EffectId effect, std::string_view technique) = 0;
    virtual void beginPass(int pass) = 0;
    virtual void endPass() = 0;
    virtual void endEffect() = 0;
    // Parameter values by name; a name the effect does not use is ignored. Floats: 1 to 4 values.
    virtual void setMatrix(EffectId effect, std::string_view name, std::span<const float, 16> rowMajor) = 0;
    virtual void setFloats(EffectId effect, std::string_view name, std::span<const float> values) = 0;
    virtual void setTexture(EffectId effect, std::string_view name, TextureId texture) = 0;
    // Applies the values set inside the current pass to the draws that follow.
    virtual void commitChanges(EffectId effect) = 0;

    // Fills the current viewport (the whole back buffer after init, reset and present) with the colour.
    virtual void clear(Argb color) = 0;
    // A rectangle in back-buffer pixels, origin top left.
    virtual void setViewport(const Rect& viewport) = 0;
    // From now on draws touch only the pixels of the area (back-buffer pixels, origin top left) that also lie
    // in the viewport; an area without pixels leaves every draw out. Clears are not clipped. Until
    // stopClipping, or a reset or present, which stop it too.
    virtual void clipTo(const Rect& area) = 0;
    virtual void stopClipping() = 0;
    // Indexed triangles of the mesh with the current pass; nothing outside a pass.
    virtual void drawMesh(MeshId mesh) = 0;
    // A line list, two vertices a line, with the current pass; nothing outside a pass.
    virtual void drawLines(std::span<const LineVertex> vertices) = 0;
    virtual void setWireframe(bool on) = 0;
    // Shows the frame (waiting for the vertical blank with vsync on).
    virtual void present() = 0;

    // The pixels drawn so far into the area of the back buffer (pixels, origin top left), as red, green,
    // blue and alpha bytes, the top row first. Empty when the area does not lie inside the back buffer or
    // the device keeps no pixels.
    [[nodiscard]] virtual std::vector<std::uint8_t> readPixels(const Rect& area) = 0;
};

} // namespace platform
