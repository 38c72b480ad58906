#pragma once
// The renderer on the platform's draw device: keeps the present parameters, watches the window for a change
// of size or mode and resets the device, builds the camera's view and the projection, draws the sorted
// drawables (culled against twice the visible rectangle, the HUD in units of a 1280 x 720 screen) with the
// particle emitters merged in by depth, then the debug lines, and presents. World draws made before opaque
// tile cells are clipped to the rows those cells leave open (see OpaqueCover).

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/graphics/DX9Handles.h"
#include "engine/graphics/OpaqueCover.h"
#include "engine/graphics/VirtualRenderer.h"
#include "engine/math/Matrix4.h"
#include "platform/DrawDevice.h"

namespace DEVizedu2 {

class Font;
class GraphicsComponent;
struct Glyph;
class Texture;
class ParticleEmitter;
class Viewport;

enum class PresentInterval {
    Default,   // one frame per vertical blank
    Immediate, // present at once
};

// What the device is made and reset with.
struct PresentParameters {
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    bool windowed = true;
    PresentInterval presentationInterval = PresentInterval::Default;
};

class DX9Renderer : public VirtualRenderer {
public:
    // The technique every object and emitter is drawn with.
    static constexpr const char* ObjectTechnique = "Technique0";
    // The eye of the camera's view sits this far in front of the world plane.
    static constexpr float CameraDistance = -1000.0f;
    // The eye of the fixed view (viewports without camera, the HUD).
    static constexpr float FixedViewDistance = -10.0f;
    static constexpr float ProjectionNear = -10000.0f;
    static constexpr float ProjectionFar = 10000.0f;
    static constexpr platform::Argb ClearColor = 0xFF000000;
    // The bitmap font of queued texts (white letters on a dark rim), and the height of their line box.
    static constexpr const char* TextFontFile = "Resources/Textures/TextFont.json";
    static constexpr float TextLineHeight = 20.0f;

    // Sets the construction values; nothing is made on the device until init.
    explicit DX9Renderer(Win32* window);
    DX9Renderer(const DX9Renderer&) = delete;
    DX9Renderer& operator=(const DX9Renderer&) = delete;
    // Shuts the device down.
    ~DX9Renderer() override;

    int init(GraphicsSystem* graphicsSystem) override;
    void update(float dt) override;
    void shutdown() override;
    void loadDefaultShaders() override;
    void onLostDevice(void* unused) override;
    void onResetDevice(void* unused) override;
    void createMesh(Mesh& mesh) override;
    VirtualTexture* createTexture(Texture& texture) override;
    void createShader(Shader& shader) override;
    VirtualObject* createObject(RenderHandle& handle) override;
    void render(const DrawLists& lists) override;
    [[nodiscard]] bool isPaused() override { return paused; }
    void setPaused(bool on) override { paused = on; }
    void setWireframe(bool on) override;
    [[nodiscard]] bool isWireframe() override { return wireframe; }
    [[nodiscard]] Color getAmbientLight() override { return ambientLight; }
    void setAmbientLight(const Color& color) override { ambientLight = color; }
    [[nodiscard]] Vec2 screenToWorld(Vec2 clientPixels) override;
    [[nodiscard]] Vec2 screenToView(Vec2 clientPixels) override;
    [[nodiscard]] Vec2 worldToView(Vec2 world) override;
    [[nodiscard]] Vec2 getWindowSize() override;
    [[nodiscard]] Vec2 getWindowPosition() override;
    [[nodiscard]] Vec2 getClientSize() override;
    [[nodiscard]] Vec2 getClientPosition() override;
    [[nodiscard]] Win32* getWindow() override { return window; }
    void drawText(int x, int y, const char* text) override;
    bool setShowFps(int value) override;
    void setVSync(bool on) override;
    [[nodiscard]] bool getVSync() override { return vsync; }
    [[nodiscard]] VirtualDevice* getDevice() override { return device.get(); }
    [[nodiscard]] std::shared_ptr<Shader> getDefaultShader() override { return defaultShader; }
    [[nodiscard]] std::shared_ptr<Shader> getTileShader() override { return tileShader; }

    // The draw device, or null before init, after shutdown or on a bundle without one.
    [[nodiscard]] platform::DrawDevice* drawDevice() const { return device->device; }
    // Culling: true when the drawable is drawn. HUD drawables always are; world drawables outside twice the
    // visible rectangle around the camera are not.
    [[nodiscard]] bool cull(GraphicsComponent& component, float clientWidth, float clientHeight);

    Win32* window;                          // not owned
    GraphicsSystem* graphicsSystem = nullptr; // set by init
    // The device, shared with the device objects so that they release nothing once it is shut down.
    std::shared_ptr<DX9Device> device;
    PresentParameters presentParams;
    Matrix4 projection;
    Matrix4 view;
    Matrix4 viewProjection;
    std::shared_ptr<Shader> defaultShader; // empty until the default shaders are loaded
    std::shared_ptr<Shader> tileShader;
    bool paused = false;
    bool wireframe = false;
    Color ambientLight{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<QueuedText> textQueue;
    // The bitmap font queued texts are drawn with, and its picture; empty until the first queued text, and
    // when the font file does not open.
    std::shared_ptr<Font> textFont;
    std::shared_ptr<Texture> textFontTexture;
    bool showFps = true; // stored; nothing shows a frame rate
    int fpsValue = 0;
    bool vsync = true;
    bool vsyncChanged = false;
    std::vector<platform::LineVertex> debugLineVertices; // the frame's copy of the debug lines
    platform::EffectId debugEffect;                      // "Resources/debug.fx"; none when it did not build
    std::set<std::string> failedEffectFiles;             // effect files whose failure was already shown
    // On (the default): world draws made before opaque tile cells leave out the rows those cover. Off: every
    // draw fills all it touches, as a reference for the same pixels.
    bool leaveOutCovered = true;

private:
    OpaqueCover cover;
    std::optional<platform::Rect> activeClip; // what the device clips to now

    void setRenderStates();
    void setProjection();
    // Adjusts the present parameters to a change of window mode or size; true when the device needs a reset.
    bool checkWindowChange();
    void resetDevice();
    [[nodiscard]] platform::PresentSettings presentSettings() const;
    void applyViewport(const Viewport& viewport);
    void setCameraView(float x, float y, float z);
    [[nodiscard]] static platform::Rect viewportRect(const Viewport& viewport);
    void drawDrawables(const DrawLists& lists, const Viewport& viewport, float clientWidth, float clientHeight);
    // The frame's cover of opaque tile cells in the viewport; none with leaveOutCovered off or in wireframe.
    void findCover(const Viewport& viewport, float clientWidth, float clientHeight);
    // Clips the draws that follow to the area (nullopt: not at all), telling the device only of a change.
    void clipTo(const std::optional<platform::Rect>& area);
    // Every live particle of the emitter, in pool order, with the emitter's quad, texture and shader.
    void drawEmitter(const ParticleEmitter& emitter);
    void bindEmitterTexture(const ParticleEmitter& emitter, const DX9Shader& shader);
    void uploadDebugLines(const DebugLineBuffer& lines);
    void drawDebugLines();
    void loadTextFont();
    // Each queued text in queue order, white, its line box TextLineHeight pixels high with its top-left corner
    // at the text's client pixel; then the queue is empty.
    void drawQueuedTexts();
    // One letter's quad at (left, top) in client pixels; the letter's width in pixels.
    float drawLetter(const Glyph& glyph, const DX9Shader& shader, float left, float top, float clientWidth,
                     float clientHeight);
    // Empties what a frame leaves behind when nothing is drawn.
    void discardFrame(const DrawLists& lists);
    // The message box of an effect file that did not build, once per file, with the same text on standard
    // error.
    void reportEffectFailure(const std::string& path, const std::string& text, const char* caption);
};

// True when every pixel drawn in the colour is fully transparent: the effects multiply the alpha of what they
// draw by the colour's, and an alpha below half a step of the back buffer's 8 bits is stored as 0, which
// leaves the pixel as it was. Such draws are not made at all.
[[nodiscard]] bool invisible(const Color& color);

// The view scale of a camera zoom: 1 / zoom for a zoom above 0, else 1 - zoom. A world span of the
// viewport's width times this fills the viewport.
[[nodiscard]] float zoomScale(float zoom);

} // namespace DEVizedu2
