/*
 * Runs the frame on the draw device and turns meshes, textures and shaders into device objects.
 * update compares the window with the stored present parameters and resets the device when they
 * differ; render walks the viewports, sets each one's view and draws drawables, particle emitters
 * and debug lines, then the queued texts, and presents. The matrices are shared state:
 * applyViewport writes view, setProjection writes projection, and viewProjection has to be
 * multiplied anew after either, since drawing and screenToWorld read it.
 */
#include "engine/graphics/DX9Renderer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Core.h"
#include "engine/core/EventAggregator.h"
#include "engine/core/Win32.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugLines.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/ViewMatrices.h"
#include "engine/graphics/ViewportResizeEvent.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/resources/ResourceManager.h"
#include "platform/Platform.h"

namespace DEVizedu2 {
namespace {

constexpr platform::Argb OpaqueWhite = 0xFFFFFFFF;
constexpr Point3 Up{0.0f, 1.0f, 0.0f};
constexpr Point3 Origin{0.0f, 0.0f, 0.0f};

// The scale culling and the screen conversions use; its boundary is -1, not 0 as in zoomScale.
float cullScale(float zoom)
{
    return zoom > -1.0f ? 1.0f / zoom : 1.0f - zoom;
}

} // namespace

bool invisible(const Color& color)
{
    // A little under half a step, so that rounding in the driver cannot make it a whole one.
    constexpr float TransparentAlpha = 0.4f / 255.0f;
    return color.a < TransparentAlpha;
}

// A zoom of 2 gives 0.5, 1 and 0 both give 1, and -1 gives 2. The result stays above zero for
// either sign of the zoom, so dividing by it does not mirror the view.
float zoomScale(float zoom)
{
    return zoom > 0.0f ? 1.0f / zoom : 1.0f - zoom;
}

DX9Renderer::DX9Renderer(Win32* window) : window(window), device(std::make_shared<DX9Device>()) {}

DX9Renderer::~DX9Renderer()
{
    shutdown();
}

int DX9Renderer::init(GraphicsSystem* system)
{
    platform::DrawDevice* drawDevice = nullptr;
    platform::Rect rect;
    if (window && window->handle) {
        rect = window->handle->windowRect();
        if (window->instance) {
            drawDevice = window->instance->drawDevice.get();
        }
    }
    presentParams = {};
    presentParams.backBufferWidth = rect.width;
    presentParams.backBufferHeight = rect.height;
    presentParams.windowed = !(window && window->fullScreen);
    presentParams.presentationInterval = PresentInterval::Default;

    // Set before setRenderStates, which reaches the device through drawDevice().
    device->device = drawDevice;
    if (drawDevice) {
        // A device that cannot be made does nothing from here on; the frame stays black.
        drawDevice->init(presentSettings());
        setRenderStates();
        const platform::EffectLoad debug = drawDevice->createEffect(DebugShaderFile);
        debugEffect = debug.effect;
    }
    view = lookAtLeftHanded({0.0f, 0.0f, FixedViewDistance}, Origin, Up);
    setProjection();
    graphicsSystem = system;
    return 0;
}

void DX9Renderer::shutdown()
{
    if (platform::DrawDevice* drawDevice = this->drawDevice(); drawDevice && debugEffect) {
        drawDevice->destroyEffect(debugEffect);
    }
    debugEffect = {};
    textQueue.clear();
    // Dropped while the device still takes releases; whatever is released after this releases nothing.
    textFont.reset();
    textFontTexture.reset();
    tileShader.reset();
    defaultShader.reset();
    device->device = nullptr;
}

void DX9Renderer::setRenderStates()
{
    // Lighting, culling and blending are fixed on the draw device; only the fill mode is a state.
    if (platform::DrawDevice* drawDevice = this->drawDevice()) {
        drawDevice->setWireframe(false);
    }
}

// One world unit is one pixel at zoom 1: a 1280-wide viewport shows 640 units to each side of the
// camera. The graphics system is looked up through Core because init calls this before it sets the
// member.
void DX9Renderer::setProjection()
{
    Vec2 size;
    if (GraphicsSystem* system = Core::system<GraphicsSystem>(); system && system->viewport) {
        size = {system->viewport->width, system->viewport->height};
    } else {
        size = getClientSize();
    }
    // A minimised window has no size to project onto: the last projection stays.
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    projection = orthographicLeftHanded(size.x, size.y, ProjectionNear, ProjectionFar);
}

void DX9Renderer::loadDefaultShaders()
{
    defaultShader = ResourceManager::get<Shader>(DefaultShaderFile);
    tileShader = ResourceManager::get<Shader>(TileShaderFile);
}

// Device objects survive a reset of this draw device, so there is nothing to let go of or to rebuild
// besides the draw states and the projection.
void DX9Renderer::onLostDevice(void*) {}

void DX9Renderer::onResetDevice(void*)
{
    setRenderStates();
    setProjection();
}

void DX9Renderer::update(float)
{
    viewProjection = view * projection;
    // The draw device is never lost, so there is no cooperative level to wait for.
    bool resetNeeded = false;
    if (checkWindowChange()) {
        resetNeeded = true;
        auto* event = new ViewportResizeEvent(getClientSize());
        event->sender = graphicsSystem;
        postEvent(event);
        if (graphicsSystem) {
            graphicsSystem->viewportDirty = true;
        }
    }
    if (vsyncChanged) {
        vsyncChanged = false;
        resetNeeded = true;
    }
    // A window change and a vsync change in the same update share one reset. Both have already
    // stored their new values in presentParams, which resetDevice reads through presentSettings.
    if (resetNeeded && window && window->handle) {
        resetDevice();
    }
}

void DX9Renderer::resetDevice()
{
    onLostDevice(nullptr);
    if (platform::DrawDevice* drawDevice = this->drawDevice()) {
        drawDevice->reset(presentSettings());
    }
    onResetDevice(nullptr);
}

platform::PresentSettings DX9Renderer::presentSettings() const
{
    platform::PresentSettings settings;
    settings.width = presentParams.backBufferWidth;
    settings.height = presentParams.backBufferHeight;
    settings.fullScreen = !presentParams.windowed;
    settings.vsync = presentParams.presentationInterval == PresentInterval::Default;
    return settings;
}

// Returns true when the device needs a reset, with presentParams already updated for it. The mode
// switches are tested before a plain resize, and one call handles one case.
bool DX9Renderer::checkWindowChange()
{
    if (!window || !window->handle) {
        return false;
    }
    const bool fullScreen = window->fullScreen;
    bool& windowed = presentParams.windowed;
    bool& resized = window->resized;
    const platform::Size screen = window->handle->screenSize();

    if (fullScreen && windowed) {
        presentParams.backBufferWidth = screen.width;
        presentParams.backBufferHeight = screen.height;
        windowed = false;
        resized = false;
        return true;
    }
    if (!fullScreen && !windowed) {
        const Win32::SavedRect saved = window->savedRect;
        window->setPositionX(saved.x);
        window->setPositionY(saved.y);
        window->setWidth(saved.width);
        window->setHeight(saved.height);
        presentParams.backBufferWidth = saved.width;
        presentParams.backBufferHeight = saved.height;
        windowed = true;
        // Makes the next update take the resize case below, which replaces the saved size by the
        // window's actual client size.
        resized = true;
        return true;
    }
    if (resized) {
        const platform::Size client = window->handle->clientSize();
        presentParams.backBufferWidth = client.width;
        presentParams.backBufferHeight = client.height;
        // In full screen the back buffer stays at the screen's size whatever the client size is;
        // the resize is noted in resizePending instead.
        if (!windowed) {
            if (graphicsSystem) {
                graphicsSystem->resizePending = true;
            }
            presentParams.backBufferWidth = screen.width;
            presentParams.backBufferHeight = screen.height;
        }
        resized = false;
        return true;
    }
    return false;
}

// While paused, drawables and emitters are left out, but debug lines and texts are still drawn and
// the frame is presented. After the loop, view and viewProjection stay those of the last viewport,
// and screenToWorld works with them until they are next written.
void DX9Renderer::render(const DrawLists& lists)
{
    platform::DrawDevice* drawDevice = this->drawDevice();
    const Vec2 client = getClientSize();
    if (!drawDevice || !graphicsSystem || client.x <= 0.0f || client.y <= 0.0f) {
        discardFrame(lists);
        return;
    }
    if (lists.debugLines) {
        uploadDebugLines(*lists.debugLines);
    }
    drawDevice->clear(ClearColor);
    for (Viewport* viewport : graphicsSystem->viewports) {
        applyViewport(*viewport);
        // findCover, the draw calls and the debug lines read this product, so it has to follow the
        // view applyViewport has just set.
        viewProjection = view * projection;
        drawDevice->clear(ClearColor);
        if (!paused) {
            drawDrawables(lists, *viewport, client.x, client.y);
        }
        if (lists.debugLines) {
            drawDebugLines();
        }
    }
    drawQueuedTexts();
    drawDevice->present();
    if (lists.debugLines) {
        debugLineVertices.clear();
        lists.debugLines->clear();
    }
}

// Empties the per-frame queues, so that texts and lines do not pile up while the window is
// minimised or there is no device.
void DX9Renderer::discardFrame(const DrawLists& lists)
{
    textQueue.clear();
    debugLineVertices.clear();
    if (lists.debugLines) {
        lists.debugLines->clear();
    }
}

// The merge relies on both lists running in ascending depth, with the HUD drawables at the end.
// With drawables at depths 1 and 5 and emitters at 1, 3 and 7, the order is emitter 1, drawable 1,
// emitter 3, drawable 5, emitter 7.
void DX9Renderer::drawDrawables(const DrawLists& lists, const Viewport& viewport, float clientWidth,
                                float clientHeight)
{
    // Particle emitters join this walk by depth: before each visible drawable every emitter at or below its
    // depth (every remaining one before the first visible HUD drawable), and the rest after the last drawable.
    static const std::list<std::unique_ptr<ParticleEmitter>> noEmitters;
    const auto& emitters = lists.particles ? lists.particles->emitters : noEmitters;
    auto nextEmitter = emitters.begin();
    findCover(viewport, clientWidth, clientHeight);
    std::size_t place = 0;
    for (GraphicsComponent* drawable : graphicsSystem->drawables) {
        // Counts invisible and culled drawables too, because the cover was built from the same
        // whole list and is asked by position in it.
        const std::size_t here = place++;
        if (!drawable->visible) {
            continue;
        }
        // Runs ahead of the cull test, so an emitter is drawn even when the drawable it comes
        // before is out of view.
        while (nextEmitter != emitters.end() && (drawable->hud || (*nextEmitter)->depth <= drawable->depth)) {
            clipTo(cover.clipBefore(here));
            drawEmitter(**nextEmitter);
            ++nextEmitter;
        }
        if (!cull(*drawable, clientWidth, clientHeight)) {
            continue;
        }
        if (drawable->renderHandle && drawable->renderHandle->object) {
            // An emitter asks for place `here` because it goes under this drawable; the drawable
            // asks for here + 1, the first place above its own. HUD drawables are drawn unclipped.
            clipTo(drawable->hud ? std::nullopt : cover.clipBefore(here + 1));
            static_cast<DX9Object*>(drawable->renderHandle->object.get())->draw();
        }
    }
    // The remaining emitters, the debug lines and the texts come after this and must not be cut to
    // the last drawable's area.
    clipTo(std::nullopt);
    for (; nextEmitter != emitters.end(); ++nextEmitter) {
        drawEmitter(**nextEmitter);
    }
}

void DX9Renderer::findCover(const Viewport& viewport, float clientWidth, float clientHeight)
{
    platform::DrawDevice* drawDevice = this->drawDevice();
    // Looking for cover walks every drawable: not on a device that cannot tell opaque texels.
    if (!leaveOutCovered || wireframe || !drawDevice || !drawDevice->knowsTexels()) {
        cover.clear();
        return;
    }
    cover.build(graphicsSystem->drawables, tileShader.get(), viewProjection, viewportRect(viewport), *drawDevice,
                // Two words of captures: std::function keeps them without allocating.
                [this, client = Vec2{clientWidth, clientHeight}](GraphicsComponent& drawable) {
                    return cull(drawable, client.x, client.y);
                });
}

// activeClip mirrors the device's clip, so a run of drawables with the same area makes one device
// call. That holds only while every clip change goes through here.
void DX9Renderer::clipTo(const std::optional<platform::Rect>& area)
{
    if (area == activeClip) {
        return;
    }
    activeClip = area;
    if (platform::DrawDevice* drawDevice = this->drawDevice()) {
        if (area) {
            drawDevice->clipTo(*area);
        } else {
            drawDevice->stopClipping();
        }
    }
}

void DX9Renderer::drawEmitter(const ParticleEmitter& emitter)
{
    platform::DrawDevice* drawDevice = this->drawDevice();
    DX9Shader* shader = deviceShader(emitter.shader.get());
    DX9Mesh* mesh = deviceMesh(emitter.mesh.get());
    if (!drawDevice || !shader || !shader->effect || !mesh || !mesh->buffers) {
        return;
    }
    const int passes = drawDevice->beginEffect(shader->effect, ObjectTechnique);
    shader->passCount = passes > 0 ? static_cast<unsigned>(passes) : 0u;
    bindEmitterTexture(emitter, *shader);
    for (int i = 0; i < emitter.liveCount; ++i) {
        const Particle& particle = emitter.pool[static_cast<std::size_t>(i)];
        if (invisible(particle.color)) {
            continue;
        }
        const Matrix4 world = particle.worldMatrix();
        const Matrix4 worldViewProjection = world * viewProjection;
        const float scale[2] = {world.at(0, 0), world.at(1, 1)};
        const float color[4] = {particle.color.r, particle.color.g, particle.color.b, particle.color.a};
        drawDevice->setMatrix(shader->effect, "WorldViewProj", worldViewProjection.m);
        drawDevice->setFloats(shader->effect, "scale", scale);
        drawDevice->setFloats(shader->effect, "color", color);
        drawDevice->commitChanges(shader->effect);
        for (unsigned pass = 0; pass < shader->passCount; ++pass) {
            drawDevice->beginPass(static_cast<int>(pass));
            drawDevice->drawMesh(mesh->buffers);
            drawDevice->endPass();
        }
    }
    drawDevice->endEffect();
}

void DX9Renderer::bindEmitterTexture(const ParticleEmitter& emitter, const DX9Shader& shader)
{
    platform::DrawDevice& drawDevice = *this->drawDevice();
    const DX9Texture* texture = deviceTexture(emitter.texture.get());
    const float uv[2] = {0.0f, 0.0f};
    const float textureSize[2] = {texture ? static_cast<float>(texture->width) : 0.0f,
                                  texture ? static_cast<float>(texture->height) : 0.0f};
    drawDevice.setTexture(shader.effect, "texture0", texture ? texture->texture : platform::TextureId{});
    drawDevice.setFloats(shader.effect, "uv", uv);
    drawDevice.setFloats(shader.effect, "texSize", textureSize);
    drawDevice.commitChanges(shader.effect);
}

// Fractions are cut off: a width of 853.3 becomes 853. applyViewport and findCover both use this,
// so the cover is worked out for the same pixels that are drawn to.
platform::Rect DX9Renderer::viewportRect(const Viewport& viewport)
{
    return {static_cast<int>(viewport.x), static_cast<int>(viewport.y), static_cast<int>(viewport.width),
            static_cast<int>(viewport.height)};
}

// Sets the view but not its product with the projection, which the caller forms afterwards. At
// zoom 2 the w is 0.5, so a point 100 units from the camera lands 200 pixels from the centre.
void DX9Renderer::applyViewport(const Viewport& viewport)
{
    if (platform::DrawDevice* drawDevice = this->drawDevice()) {
        drawDevice->setViewport(viewportRect(viewport));
    }
    if (viewport.camera) {
        // Rebuilds the whole matrix, so it has to come before w is written.
        setCameraView(viewport.camera->x, viewport.camera->y, CameraDistance);
        // The scale goes into the homogeneous w: every world position is divided by it about the camera.
        view.at(3, 3) = zoomScale(viewport.camera->zoom);
    } else {
        view = lookAtLeftHanded({0.0f, 0.0f, FixedViewDistance}, Origin, Up);
    }
}

void DX9Renderer::setCameraView(float x, float y, float z)
{
    view = lookAtLeftHanded({x, y, z}, {x, y, 0.0f}, Up);
}

// True means the drawable stays in. On a 1280-wide client at zoom 2, scale is 0.5 and reachX 640,
// while 320 is visible to each side. With the camera at 0, an object 100 wide centred at 680 is
// kept, since its edge is at 630; one centred at 700 is left out.
bool DX9Renderer::cull(GraphicsComponent& component, float clientWidth, float clientHeight)
{
    if (component.hud) {
        return true;
    }
    const Matrix4 world = component.worldMatrix();
    const Camera& camera = *graphicsSystem->camera;
    const float scale = cullScale(camera.zoom);
    // Absolute half extents: a mirrored object has a negative scale on its axis.
    const float halfWidth = std::fabs(world.at(0, 0)) * 0.5f;
    const float halfHeight = std::fabs(world.at(1, 1)) * 0.5f;
    const float centreX = world.at(3, 0);
    const float centreY = world.at(3, 1);
    // Twice the visible rectangle in each direction.
    const float reachX = clientWidth * scale;
    const float reachY = clientHeight * scale;
    const bool outside = camera.x + reachX < centreX - halfWidth || centreX + halfWidth < camera.x - reachX ||
                         camera.y + reachY < centreY - halfHeight || centreY + halfHeight < camera.y - reachY;
    return !outside;
}

void DX9Renderer::uploadDebugLines(const DebugLineBuffer& lines)
{
    debugLineVertices.clear();
    debugLineVertices.reserve(lines.vertices.size());
    for (const DebugVertex& vertex : lines.vertices) {
        debugLineVertices.push_back({vertex.x, vertex.y, vertex.z, vertex.color});
    }
}

void DX9Renderer::drawDebugLines()
{
    platform::DrawDevice* drawDevice = this->drawDevice();
    if (!drawDevice || !debugEffect || debugLineVertices.empty()) {
        return;
    }
    drawDevice->setMatrix(debugEffect, "WorldViewProj", viewProjection.m);
    const int passes = drawDevice->beginEffect(debugEffect, "");
    if (passes > 0) {
        drawDevice->beginPass(0);
        drawDevice->drawLines(debugLineVertices);
        drawDevice->endPass();
    }
    drawDevice->endEffect();
}

// Only queues the text: render draws the queue after all viewports, so texts lie over the scene. A
// null text is queued as an empty one.
void DX9Renderer::drawText(int x, int y, const char* text)
{
    textQueue.push_back({x, y, text ? text : ""});
}

// The indices are built first because the device mesh is made from them. The handle is set even
// when there is no device; its buffers are then empty and the draw calls skip it.
void DX9Renderer::createMesh(Mesh& mesh)
{
    mesh.buildIndices();
    auto deviceMesh = std::make_unique<DX9Mesh>(device);
    deviceMesh->vertexCount = static_cast<int>(mesh.vertices.size());
    deviceMesh->triangleCount = static_cast<int>(mesh.triangles.size());
    if (platform::DrawDevice* drawDevice = this->drawDevice()) {
        std::vector<platform::DrawVertex> vertices;
        vertices.reserve(mesh.vertices.size());
        for (const MeshVertex& vertex : mesh.vertices) {
            vertices.push_back({vertex.x, vertex.y, vertex.z, OpaqueWhite, vertex.u, vertex.v});
        }
        deviceMesh->buffers = drawDevice->createMesh(vertices, mesh.indices);
    }
    mesh.handle = std::move(deviceMesh);
}

// A texture marked missing gets the image of ErrorTextureFile. The texture's handle holds the
// result; the returned pointer is borrowed from it.
VirtualTexture* DX9Renderer::createTexture(Texture& texture)
{
    auto deviceTexture = std::make_unique<DX9Texture>(device);
    if (platform::DrawDevice* drawDevice = this->drawDevice()) {
        const platform::TextureLoad load = drawDevice->createTexture(texture.missing ? ErrorTextureFile : texture.path);
        deviceTexture->texture = load.texture;
        deviceTexture->width = load.width;
        deviceTexture->height = load.height;
    }
    VirtualTexture* made = deviceTexture.get();
    texture.handle = std::move(deviceTexture);
    return made;
}

// On failure the handle is left untouched, so a new shader has none and whatever uses it draws
// nothing. A file that was read but gave no effect is reported with its errors, one that was not
// read with its path.
void DX9Renderer::createShader(Shader& shader)
{
    platform::DrawDevice* drawDevice = this->drawDevice();
    if (!drawDevice) {
        return;
    }
    const platform::EffectLoad load = drawDevice->createEffect(shader.path);
    if (!load.effect) {
        if (load.fileRead) {
            reportEffectFailure(shader.path, load.errors, "SHADER ERROR");
        } else {
            reportEffectFailure(shader.path, shader.path, "FAILED TO FIND SHADER FILE");
        }
        return;
    }
    shader.handle = std::make_unique<DX9Shader>(device, load.effect, static_cast<unsigned>(shader.passCount));
}

// One report per path: a file that has failed once stays silent on later tries, whatever the later
// reason.
void DX9Renderer::reportEffectFailure(const std::string& path, const std::string& text, const char* caption)
{
    // The box blocks the main loop until it is closed, so an effect asked for again and again must not
    // bring it back each time.
    if (!failedEffectFiles.insert(path).second) {
        return;
    }
    std::fprintf(stderr, "%s: %s\n", caption, text.c_str());
    if (window && window->handle) {
        window->handle->messageBox(text, caption);
    }
}

// The object keeps the address of the handle's component slot, so the handle must not move while
// the object lives. The handle holds the object; the returned pointer is borrowed.
VirtualObject* DX9Renderer::createObject(RenderHandle& handle)
{
    auto object = std::make_unique<DX9Object>(&handle.component, this);
    VirtualObject* made = object.get();
    handle.object = std::move(object);
    return made;
}

void DX9Renderer::setWireframe(bool on)
{
    wireframe = on;
    if (platform::DrawDevice* drawDevice = this->drawDevice()) {
        drawDevice->setWireframe(on);
    }
}

// Pixels become clip coordinates from -1 to 1, with y turned upward, and go back through the
// inverse of viewProjection. For a zoom above 0, multiplying by scale does the division by the
// result's w. With client and projection 1280 wide, zoom 2 and the camera at 100, the right edge
// has nx 1 and world[0] 840, so x is 420, which is 100 + 320.
Vec2 DX9Renderer::screenToWorld(Vec2 clientPixels)
{
    const float scale = graphicsSystem ? cullScale(graphicsSystem->camera->zoom) : 1.0f;
    const Vec2 client = getClientSize();
    if (client.x <= 0.0f || client.y <= 0.0f) {
        return {};
    }
    const float nx = clientPixels.x / client.x * 2.0f - 1.0f;
    const float ny = -(clientPixels.y / client.y * 2.0f - 1.0f);
    const std::optional<Matrix4> inverted = inverse(viewProjection);
    if (!inverted) {
        return {};
    }
    const auto world = std::array<float, 4>{nx, ny, 0.0f, 1.0f} * *inverted;
    return {world[0] * scale, world[1] * scale};
}

// Inverts the projection alone, so the camera plays no part: the result is an offset from the
// view's centre, y upward. An orthographic projection keeps w at 1, so no division follows. With
// client and projection 1280 wide, pixel 0 gives -640.
Vec2 DX9Renderer::screenToView(Vec2 clientPixels)
{
    const Vec2 client = getClientSize();
    if (client.x <= 0.0f || client.y <= 0.0f) {
        return {};
    }
    const float nx = clientPixels.x / client.x * 2.0f - 1.0f;
    const float ny = -(clientPixels.y / client.y * 2.0f - 1.0f);
    const std::optional<Matrix4> inverted = inverse(projection);
    if (!inverted) {
        return {};
    }
    const auto viewPoint = std::array<float, 4>{nx, ny, 0.0f, 1.0f} * *inverted;
    return {viewPoint[0], viewPoint[1]};
}

// With the camera at x 100 and the graphics system's zoom at 2, a world x of 150 gives 100.
// Without a graphics system the point comes back unchanged.
Vec2 DX9Renderer::worldToView(Vec2 world)
{
    if (!graphicsSystem) {
        return world;
    }
    return (world - Vec2{graphicsSystem->camera->x, graphicsSystem->camera->y}) * graphicsSystem->zoom;
}

Vec2 DX9Renderer::getWindowSize()
{
    if (!window || !window->handle) {
        return {};
    }
    const platform::Rect rect = window->handle->windowRect();
    return {static_cast<float>(rect.width), static_cast<float>(rect.height)};
}

Vec2 DX9Renderer::getWindowPosition()
{
    if (!window || !window->handle) {
        return {};
    }
    const platform::Rect rect = window->handle->windowRect();
    return {static_cast<float>(rect.x), static_cast<float>(rect.y)};
}

Vec2 DX9Renderer::getClientSize()
{
    if (!window || !window->handle) {
        return {};
    }
    const platform::Size size = window->handle->clientSize();
    return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

// The client rectangle starts at its own origin.
Vec2 DX9Renderer::getClientPosition()
{
    return {};
}

bool DX9Renderer::setShowFps(int value)
{
    showFps = value != 0;
    fpsValue = value;
    return showFps;
}

// Only notes the change; the next update resets the device. Setting the current value again
// returns early and costs no reset.
void DX9Renderer::setVSync(bool on)
{
    if (on == vsync) {
        return;
    }
    vsync = on;
    vsyncChanged = true;
    presentParams.presentationInterval = on ? PresentInterval::Default : PresentInterval::Immediate;
}

} // namespace DEVizedu2
