#pragma once
// The renderer interface every drawing goes through, and the device-object handles it hands out. The graphics
// system owns the one renderer; meshes, textures, shaders and drawables ask it for their device objects.

#include <list>
#include <memory>
#include <string>

#include "engine/core/ListPlace.h"
#include "engine/core/PooledAllocation.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace DEVizedu2 {

class Camera;
class DebugLineBuffer;
class GraphicsComponent;
class GraphicsSystem;
class Mesh;
class ParticleManager;
class Shader;
class Texture;
class Viewport;
class Win32;

class VirtualTexture {
public:
    virtual ~VirtualTexture() = default;
    [[nodiscard]] virtual int getWidth() = 0;
    [[nodiscard]] virtual int getHeight() = 0;
};

class VirtualMesh {
public:
    virtual ~VirtualMesh() = default;
};

class VirtualShader {
public:
    virtual ~VirtualShader() = default;
};

class VirtualDevice {
public:
    virtual ~VirtualDevice() = default;
};

// A drawable's renderer object, one per drawable and read as each is drawn: pooled, as components are.
class VirtualObject {
public:
    static void* operator new(std::size_t size) { return poolAllocate<VirtualObject>(size); }
    static void operator delete(void* block, std::size_t size) noexcept { poolFree<VirtualObject>(block, size); }
    virtual ~VirtualObject() = default;
};

// What ties a drawable to its renderer object. Made when the component joins the graphics system, kept by the
// component for the rest of its life; pooled with it.
struct RenderHandle {
    static void* operator new(std::size_t size) { return poolAllocate<RenderHandle>(size); }
    static void operator delete(void* block, std::size_t size) noexcept { poolFree<RenderHandle>(block, size); }
    std::unique_ptr<VirtualObject> object; // made by VirtualRenderer::createObject
    GraphicsComponent* component = nullptr;
};

struct QueuedText {
    int x = 0;
    int y = 0;
    std::string text;
};

// The frame's lists, built by the graphics system for VirtualRenderer::render.
struct DrawLists {
    MemberList<GraphicsComponent>* drawables = nullptr; // sorted: world before HUD, ascending depth
    std::list<Camera*>* cameras = nullptr;              // not read: each viewport names its camera
    std::list<Viewport*>* viewports = nullptr;
    DebugLineBuffer* debugLines = nullptr; // may be null
    ParticleManager* particles = nullptr;  // may be null
};

class VirtualRenderer {
public:
    virtual ~VirtualRenderer() = default;

    // Creates the device for the graphics system; the result is not used.
    virtual int init(GraphicsSystem* graphicsSystem) = 0;
    virtual void update(float dt) = 0;
    virtual void shutdown() = 0;
    virtual void loadDefaultShaders() = 0;
    virtual void onLostDevice(void* unused) = 0;
    virtual void onResetDevice(void* unused) = 0;
    // Stores the device mesh in Mesh::handle.
    virtual void createMesh(Mesh& mesh) = 0;
    // Stores the device texture in the texture and returns it.
    virtual VirtualTexture* createTexture(Texture& texture) = 0;
    // Stores the device effect in the shader; a shader that does not build keeps none.
    virtual void createShader(Shader& shader) = 0;
    // Stores the renderer object in the handle and returns it.
    virtual VirtualObject* createObject(RenderHandle& handle) = 0;
    virtual void render(const DrawLists& lists) = 0;
    [[nodiscard]] virtual bool isPaused() = 0;
    virtual void setPaused(bool paused) = 0;
    virtual void setWireframe(bool on) = 0;
    [[nodiscard]] virtual bool isWireframe() = 0;
    [[nodiscard]] virtual Color getAmbientLight() = 0;
    virtual void setAmbientLight(const Color& color) = 0;
    [[nodiscard]] virtual Vec2 screenToWorld(Vec2 clientPixels) = 0;
    [[nodiscard]] virtual Vec2 screenToView(Vec2 clientPixels) = 0;
    [[nodiscard]] virtual Vec2 worldToView(Vec2 world) = 0;
    [[nodiscard]] virtual Vec2 getWindowSize() = 0;
    [[nodiscard]] virtual Vec2 getWindowPosition() = 0;
    [[nodiscard]] virtual Vec2 getClientSize() = 0;
    [[nodiscard]] virtual Vec2 getClientPosition() = 0;
    [[nodiscard]] virtual Win32* getWindow() = 0;
    virtual void drawText(int x, int y, const char* text) = 0;
    // Returns value != 0.
    virtual bool setShowFps(int value) = 0;
    virtual void setVSync(bool on) = 0;
    [[nodiscard]] virtual bool getVSync() = 0;
    [[nodiscard]] virtual VirtualDevice* getDevice() = 0;
    [[nodiscard]] virtual std::shared_ptr<Shader> getDefaultShader() = 0;
    [[nodiscard]] virtual std::shared_ptr<Shader> getTileShader() = 0;
};

} // namespace DEVizedu2
