#pragma once
// The draw device on OpenGL 3.3 core (through libepoxy), in a context on the program's SDL window, which
// must have been made with SDL_WINDOW_OPENGL. The context lives until the device is destroyed, so every
// device object can be released whenever its owner lets go; the window must outlive the device.

#include <SDL.h>
#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/DrawDevice.h"
#include "platform/sdl/GlEffect.h"

namespace platform::sdl {

class GlDrawDevice : public DrawDevice {
public:
    // Gives the native window once init runs; the window backend makes it only when the engine opens it.
    using NativeWindow = std::function<SDL_Window*()>;

    explicit GlDrawDevice(NativeWindow nativeWindow);
    ~GlDrawDevice() override;

    bool init(const PresentSettings& settings) override;
    [[nodiscard]] std::string lastError() const override { return error; }
    void reset(const PresentSettings& settings) override;

    MeshId createMesh(std::span<const DrawVertex> vertices, std::span<const std::uint16_t> indices) override;
    void destroyMesh(MeshId mesh) override;
    TextureLoad createTexture(const std::string& path) override;
    void destroyTexture(TextureId texture) override;
    EffectLoad createEffect(const std::string& path) override;
    void destroyEffect(EffectId effect) override;

    int beginEffect(EffectId effect, std::string_view technique) override;
    void beginPass(int pass) override;
    void endPass() override;
    void endEffect() override;
    void setMatrix(EffectId effect, std::string_view name, std::span<const float, 16> rowMajor) override;
    void setFloats(EffectId effect, std::string_view name, std::span<const float> values) override;
    void setTexture(EffectId effect, std::string_view name, TextureId texture) override;
    void commitChanges(EffectId effect) override;

    void clear(Argb color) override;
    void setViewport(const Rect& viewport) override;
    void drawMesh(MeshId mesh) override;
    void drawLines(std::span<const LineVertex> vertices) override;
    void setWireframe(bool on) override;
    void present() override;
    [[nodiscard]] std::vector<std::uint8_t> readPixels(const Rect& area) override;

private:
    struct GlMesh {
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
    };

    [[nodiscard]] bool ready() const { return context != nullptr; }
    [[nodiscard]] Size drawableSize() const;
    // True while there is nothing to draw into: a minimised window or a drawable without area.
    [[nodiscard]] bool drawableEmpty() const;
    [[nodiscard]] GlEffect* findEffect(EffectId effect) const;
    [[nodiscard]] bool inPass() const { return activePass >= 0; }
    void applyFixedStates();
    void applySwapInterval(bool vsync);
    void useWholeBackBuffer();
    // The GL rectangle (origin bottom left) of the current viewport.
    [[nodiscard]] Rect glViewportRect() const;
    void releaseEverything();

    NativeWindow nativeWindow;
    SDL_Window* window = nullptr;     // set by init
    SDL_GLContext context = nullptr;  // null until init succeeds
    std::string error;

    GLuint lineArray = 0;  // the line layout over lineBuffer
    GLuint lineBuffer = 0; // streamed anew for every line list
    std::uint32_t lastId = 0; // ids count up over all kinds and are never reused
    std::unordered_map<std::uint32_t, GlMesh> meshes;
    GlTextureTable textures;
    std::unordered_map<std::uint32_t, std::unique_ptr<GlEffect>> effects;

    EffectId activeEffect;       // between beginEffect and endEffect
    int activeTechnique = 0;
    int activePass = -1;         // between beginPass and endPass
    bool wholeBackBuffer = true; // the viewport is the whole back buffer (after init, reset, present)
    Rect viewport;               // otherwise this one, origin top left
};

} // namespace platform::sdl
