#pragma once
// The draw device on OpenGL 3.3 core (through libepoxy), in a context on the program's SDL window, which
// must have been made with SDL_WINDOW_OPENGL. The context lives until the device is destroyed, so every
// device object can be released whenever its owner lets go; the window must outlive the device.
//
// Draws are batched: consecutive draws, in the order they come, that share the effect pass, the values of
// every uniform of the pass's batched program (textures and samplers among them), the viewport and the fill
// mode go out as one draw from a streamed vertex buffer, each vertex carrying its draw's own matrix, uv and
// colour, which the batched program uses exactly as the plain one uses its uniforms. A run whose pixels are
// all opaque is drawn without blending, which gives the same pixels at a lower cost. Whatever ends a run
// (a clear, a viewport, the fill mode, debug lines, present, flush) issues it first. Meshes of more than
// BatchedMeshVertices vertices, and effects without batched stages, are drawn one at a time.

#include <SDL.h>
#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DrawDevice.h"
#include "platform/sdl/GlBatch.h"
#include "platform/sdl/GlEffect.h"

namespace platform::sdl {

class GlDrawDevice : public DrawDevice {
public:
    // Gives the native window once init runs; the window backend makes it only when the engine opens it.
    using NativeWindow = std::function<SDL_Window*()>;

    // Meshes up to this size join runs; larger ones are drawn on their own.
    static constexpr std::size_t BatchedMeshVertices = 256;

    explicit GlDrawDevice(NativeWindow nativeWindow);
    ~GlDrawDevice() override;

    bool init(const PresentSettings& settings) override;
    [[nodiscard]] std::string lastError() const override { return error; }
    void reset(const PresentSettings& settings) override;

    MeshId createMesh(std::span<const DrawVertex> vertices, std::span<const std::uint16_t> indices) override;
    void destroyMesh(MeshId mesh) override;
    TextureLoad createTexture(const std::string& path) override;
    void destroyTexture(TextureId texture) override;
    [[nodiscard]] bool opaqueTexels(TextureId texture, const Rect& area) override;
    [[nodiscard]] bool knowsTexels() const override { return ready(); }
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
    void clipTo(const Rect& area) override;
    void stopClipping() override;
    void drawMesh(MeshId mesh) override;
    void drawLines(std::span<const LineVertex> vertices) override;
    void setWireframe(bool on) override;
    void present() override;
    [[nodiscard]] std::vector<std::uint8_t> readPixels(const Rect& area) override;

    // Issues the run held for batching, so that what was drawn is in the back buffer (before reading it).
    void flush();
    // On (the default): draws are batched. Off: each draw goes out on its own with the effect's plain
    // program and blending, as a reference for the batched pixels.
    void setBatching(bool on);

private:
    struct GlMesh {
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        // Kept for batching; empty for a mesh too large to join runs.
        std::vector<DrawVertex> vertices;
        std::vector<std::uint16_t> indices;
        bool opaqueColors = false; // every vertex colour's alpha is 255
    };
    // The window as this frame found it: read once a frame, at its first need.
    struct FrameWindow {
        bool known = false;
        Size size;
        bool empty = true;
    };

    [[nodiscard]] bool ready() const { return context != nullptr; }
    [[nodiscard]] Size drawableSize();
    // True while there is nothing to draw into: a minimised window or a drawable without area.
    [[nodiscard]] bool drawableEmpty();
    const FrameWindow& frameWindow();
    void forgetFrameWindow() { windowState.known = false; }
    [[nodiscard]] GlEffect* findEffect(EffectId effect) const;
    [[nodiscard]] bool inPass() const { return activePass >= 0; }
    void applyFixedStates();
    void applySwapInterval(bool vsync);
    void useWholeBackBuffer();
    // The scissor as clipTo and stopClipping left it.
    void applyClip();
    // The GL rectangle (origin bottom left) of the current viewport.
    [[nodiscard]] Rect glViewportRect();
    void releaseEverything();
    // The values the active pass's draws see: the effect's own, or with batching on the copy taken at the
    // pass's beginning and at each commit.
    [[nodiscard]] const std::vector<NamedValue>& passValues(const GlEffect& effect) const;
    void takePassValues(const GlEffect& effect);
    void drawOnItsOwn(const GlEffect& effect, const GlEffect::Pass& pass, const GlMesh& mesh);
    void setBlending(bool on);
    void forgetTextureBindings();

    NativeWindow nativeWindow;
    SDL_Window* window = nullptr;     // set by init
    SDL_GLContext context = nullptr;  // null until init succeeds
    std::string error;

    GLuint lineArray = 0;  // the line layout over lineBuffer
    GLuint lineBuffer = 0; // streamed anew for every line list
    GlStreamBuffers stream; // streamed anew for every batched run
    std::uint32_t lastId = 0; // ids count up over all kinds and are never reused
    std::unordered_map<std::uint32_t, GlMesh> meshes;
    GlTextureTable textures;
    std::unordered_map<std::uint32_t, std::unique_ptr<GlEffect>> effects;

    EffectId activeEffect;       // between beginEffect and endEffect
    int activeTechnique = 0;
    int activePass = -1;         // between beginPass and endPass
    bool wholeBackBuffer = true; // the viewport is the whole back buffer (after init, reset, present)
    Rect viewport;               // otherwise this one, origin top left
    bool clipping = false;       // between clipTo and stopClipping
    Rect clip;                   // then draws touch only this area, origin top left

    bool batching = true;
    GlBatch batch;
    std::vector<NamedValue> passCopy;  // with batching on: the values the active pass's draws see
    std::vector<float> drawBlock;      // one draw's streamed floats
    GlBindings bindings;
    bool blending = true;
    FrameWindow windowState;
};

} // namespace platform::sdl
