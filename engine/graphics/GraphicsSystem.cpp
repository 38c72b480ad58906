/*
 * Runs one frame of graphics per update: particles and animations step first, then a pending sort
 * and the viewport fit, so the renderer draws from settled lists. Components enter and leave
 * through addComponent, removeComponent and addHudComponent, which don't sort but raise
 * sortPending, so many changes in a frame cost one sort. The sort itself pulls fresh depths from
 * the transforms. The renderer reads the system's own containers through the pointers in
 * DrawLists. Without a renderer the lists, animations and sorting still work and nothing is drawn.
 */
#include "engine/graphics/GraphicsSystem.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "engine/core/UserInterfaceSystem.h"
#include "engine/core/Win32.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"

namespace DEVizedu2 {
namespace {

// The first word of a console command as a number; false when the command has no word.
bool firstWordNumber(const Event* event, long& out)
{
    // The cast gives null for a null event as well as for another event class, and out then keeps
    // the caller's value.
    const auto* command = dynamic_cast<const ConsoleEvent*>(event);
    if (!command || command->words.empty()) {
        return false;
    }
    // A word that does not begin with a number reads as 0, and the function still returns true.
    out = std::atol(command->words.front().c_str());
    return true;
}

// The transform's zOrder is the source and the component's depth a copy for sorting. A component
// without an owner, or whose owner has no transform, keeps the depth it last had.
void refreshDepth(GraphicsComponent* component)
{
    if (!component->owner) {
        return;
    }
    if (const auto* transform = component->owner->getComponent<TransformComponent>()) {
        component->depth = transform->zOrder;
    }
}

} // namespace

// Members are initialised in declaration order, and camera is declared before viewport, so the
// viewport receives a camera that already exists. The renderer's init runs before the camera and
// viewport are put into their lists.
GraphicsSystem::GraphicsSystem(VirtualRenderer* renderer)
    : ISystem(Type, static_cast<int>(ComponentType::Animation),
              static_cast<int>(ComponentType::Graphics)),
      renderer(renderer),
      debugLines(new DebugLineBuffer),
      camera(new Camera(0.0f, 0.0f, 1.0f)),
      viewport(new Viewport(0.0f, 0.0f, Viewport::InitialWidth, Viewport::InitialHeight, camera))
{
    if (renderer) {
        renderer->init(this);
    }
    cameras.push_back(camera);
    viewports.push_back(viewport);
    connect("con_fps", EventHandler(this, &GraphicsSystem::onConFps));
    connect("con_vsync", EventHandler(this, &GraphicsSystem::onConVsync));
}

GraphicsSystem::~GraphicsSystem()
{
    // The lists do the deleting. The camera and viewport members point at entries of these lists,
    // so they are only set to null afterwards; deleting them as well would free them twice.
    for (Camera* entry : cameras) {
        delete entry;
    }
    for (Viewport* entry : viewports) {
        delete entry;
    }
    cameras.clear();
    viewports.clear();
    camera = nullptr;
    viewport = nullptr;
    debugLines->clear();
    delete debugLines;
    debugLines = nullptr;
    delete renderer;
    renderer = nullptr;
}

void GraphicsSystem::initialize()
{
    if (renderer) {
        renderer->loadDefaultShaders();
    }
}

void GraphicsSystem::update(float dt)
{
    particles.update(dt);
    updateAnimations(dt);
    // Sorting comes after the animations, because their listeners may add drawables or change
    // depths, and those changes then count in this same frame.
    if (sortPending) {
        drawables.sort(drawOrderLess);
        sortPending = false;
    }
    fitViewport();
    if (!renderer) {
        return;
    }
    renderer->update(dt);
    renderer->render(drawLists());
}

DrawLists GraphicsSystem::drawLists()
{
    // The lists are handed over as pointers to the members, not as copies, so the result is valid
    // only while this system lives and shows later changes to them.
    DrawLists lists;
    lists.drawables = &drawables;
    lists.cameras = &cameras;
    lists.viewports = &viewports;
    lists.debugLines = debugLines;
    lists.particles = &particles;
    return lists;
}

// End-of-animation listeners run inside this walk and may add or remove animation components: new entries
// are appended (and reached in this walk), removed ones are marked and erased after it.
void GraphicsSystem::updateAnimations(float dt)
{
    walkingAnimations = true;
    for (AnimationComponent* animation : animations) {
        // An entry is null when its component was removed earlier in this same walk.
        if (animation) {
            animation->update(dt);
        }
    }
    walkingAnimations = false;
    animations.dropEmptied();
}

// Full width is tried first, then full height if the result is too tall. A 1000 x 1000 client
// gives 1000 x 562.5 at y 218.75. A 2000 x 900 client would need a height of 1125, so y comes out
// at -112.5 and the second attempt gives 1599.93 x 900 at x 200.035.
void GraphicsSystem::fitViewport()
{
    const Vec2 client = renderer ? renderer->getClientSize() : Vec2{};
    // Without the letterbox the viewport is rebuilt each frame, so no flag is consulted; it keeps
    // its camera, whose zoom is left alone.
    if (!keepAspect) {
        *viewport = Viewport(0.0f, 0.0f, client.x, client.y, viewport->camera);
        return;
    }
    const Win32* window = renderer ? renderer->getWindow() : nullptr;
    const bool windowResized = window && window->resized;
    if (!resizePending && !viewportDirty && !windowResized) {
        return;
    }
    // A minimised window has no client area: the letterbox waits, with its flags, until it has one again.
    if (client.x <= 0.0f || client.y <= 0.0f) {
        return;
    }
    viewport->x = 0.0f;
    viewport->width = client.x;
    viewport->height = client.x * LetterboxHeightPerWidth;
    viewport->y = (client.y - viewport->height) * 0.5f;
    if (viewport->y < 0.0f) {
        viewport->y = 0.0f;
        viewport->height = client.y;
        viewport->width = client.y * LetterboxWidthPerHeight;
        viewport->x = (client.x - viewport->width) * 0.5f;
    }
    // A viewport 1280 wide passes the level's zoom on unchanged, and one 640 wide halves it, so
    // the same stretch of the level stays in view at any window size.
    camera->zoom = viewport->width / HudScreenWidth * zoom;
    // One flag a frame; the window's own flag is cleared by the renderer.
    if (resizePending) {
        resizePending = false;
    } else if (viewportDirty) {
        viewportDirty = false;
    }
}

void GraphicsSystem::addComponent(IComponent* component)
{
    if (!component) {
        return;
    }
    // Components of other classes that carry these type ids are not drawn or stepped.
    if (auto* graphics = dynamic_cast<GraphicsComponent*>(component)) {
        // A component already drawn is not drawn twice.
        if (!graphics->drawablesPlace.listed()) {
            graphics->drawablesPlace.join(drawables, graphics);
            // A component that was removed and is added again gets a fresh handle in place of the
            // one it kept. The link back to the component is set before createObject, which
            // receives only the handle.
            graphics->renderHandle = std::make_unique<RenderHandle>();
            graphics->renderHandle->component = graphics;
            if (renderer) {
                renderer->createObject(*graphics->renderHandle);
            }
        }
    } else if (auto* animation = dynamic_cast<AnimationComponent*>(component)) {
        if (!animation->animationsPlace.listed()) {
            animation->animationsPlace.join(animations, animation);
        }
    }
    sortPending = true;
}

void GraphicsSystem::removeComponent(IComponent* component)
{
    if (!component) {
        return;
    }
    if (auto* graphics = dynamic_cast<GraphicsComponent*>(component)) {
        graphics->drawablesPlace.leave(drawables);
    } else if (auto* animation = dynamic_cast<AnimationComponent*>(component)) {
        // During the animation walk the entry must not be erased, since the loop still stands on
        // the list; the flag tells leave to mark it instead.
        animation->animationsPlace.leave(animations, walkingAnimations);
    }
    sortPending = true;
}

void GraphicsSystem::addHudComponent(GraphicsComponent* component)
{
    if (component) {
        component->hud = true;
        component->drawablesPlace.join(drawables, component);
    }
    sortPending = true;
}

void GraphicsSystem::onConFps(const Event* event)
{
    // With no renderer, or a command without a word, the current setting stays.
    long value = 0;
    if (renderer && firstWordNumber(event, value)) {
        renderer->setShowFps(static_cast<int>(value));
    }
}

void GraphicsSystem::onConVsync(const Event* event)
{
    long value = 0;
    if (renderer && firstWordNumber(event, value)) {
        renderer->setVSync(value != 0);
    }
}

// The HUD flag outranks depth: a world drawable at depth 50 still comes before a HUD drawable at
// depth -10. Equal flags and depths make neither one less, as a sort's comparison requires.
bool drawOrderLess(GraphicsComponent* a, GraphicsComponent* b)
{
    refreshDepth(a);
    refreshDepth(b);
    if (a->hud != b->hud) {
        return !a->hud;
    }
    return a->depth < b->depth;
}

void requestDrawSort()
{
    if (GraphicsSystem* graphics = Core::system<GraphicsSystem>()) {
        graphics->sortPending = true;
    }
}

void setDepth(GameObject* object, float depth)
{
    auto* transform = object ? object->getComponent<TransformComponent>() : nullptr;
    if (!transform) {
        return;
    }
    // Only the transform is written; the drawable's own depth follows when the sort compares it.
    transform->zOrder = depth;
    requestDrawSort();
}

} // namespace DEVizedu2
