#pragma once
// The graphics system: keeps the drawables in draw order (every world drawable before every HUD drawable, each
// group by ascending depth), steps the animations, fits a 16:9 letterbox viewport into the window, owns the
// renderer, the camera, the viewport and the frame's debug lines, and has the renderer draw once a frame.

#include <list>

#include "engine/core/ISystem.h"
#include "engine/core/ListPlace.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugLines.h"
#include "engine/graphics/VirtualRenderer.h"
#include "engine/graphics/particles/ParticleManager.h"

namespace DEVizedu2 {

class AnimationComponent;
class Event;
class GraphicsComponent;

// The HUD and the letterbox are laid out for a screen of this many units.
inline constexpr float HudScreenWidth = 1280.0f;
inline constexpr float HudScreenHeight = 720.0f;
// The letterbox's height for a width, and its width for a height (this constant, not 16/9).
inline constexpr float LetterboxHeightPerWidth = 0.5625f;
inline constexpr float LetterboxWidthPerHeight = 1.7777f;

class GraphicsSystem : public ISystem {
public:
    // The id it registers under; Core::system<GraphicsSystem>() finds it by this.
    static constexpr SystemType Type = SystemType::Graphics;

    // Takes the renderer over and creates the device through it.
    explicit GraphicsSystem(VirtualRenderer* renderer);
    GraphicsSystem(const GraphicsSystem&) = delete;
    GraphicsSystem& operator=(const GraphicsSystem&) = delete;
    ~GraphicsSystem() override;


    // Loads the default shaders.
    void initialize() override;
    // The frame: particles, animations, the sort when asked for, the letterbox, then the renderer updates and draws.
    void update(float dt) override;
    void shutdown() override {}
    // A graphics component joins the drawables with a new render handle; an animation component the
    // animations. Either way the drawables are sorted again before the next draw.
    void addComponent(IComponent* component) override;
    // Takes every entry of the component out of its list; the component keeps its render handle.
    void removeComponent(IComponent* component) override;
    // Makes a graphics component a HUD drawable and appends it to the drawables with the render handle it
    // already has; the caller has taken it out of the drawables first.
    void addHudComponent(GraphicsComponent* component);
    // What the renderer draws a frame from: the drawables, cameras, viewports, debug lines and particles.
    [[nodiscard]] DrawLists drawLists();

    // Console commands: "con_fps" and "con_vsync" with their first word as a number.
    void onConFps(const Event* event);
    void onConVsync(const Event* event);

    bool resizePending = false; // set by the renderer when the window changes size in full screen
    VirtualRenderer* renderer;  // owned
    MemberList<GraphicsComponent> drawables;   // in draw order after each sort
    MemberList<AnimationComponent> animations; // null entries are removed ones awaiting the end of a walk
    std::list<Camera*> cameras;                // the camera
    std::list<Viewport*> viewports;            // the viewport; the renderer draws once per entry
    DebugLineBuffer* debugLines;               // owned; filled during the sub-steps, emptied by each render
    Camera* camera;                            // owned
    Viewport* viewport;                        // owned
    bool viewportDirty = true; // the letterbox is fitted again at the next update
    bool keepAspect = true;    // letterbox the view to 16:9 (else it fills the client area)
    bool sortPending = true;   // the drawables are sorted again at the next update
    ParticleManager particles; // the emitters, updated first in each frame and drawn between the drawables
    float zoom = 1.0f;         // the level's zoom; reaches the camera when the letterbox is next fitted

private:
    void updateAnimations(float dt);
    void fitViewport();

    bool walkingAnimations = false; // removals mark entries null instead of erasing them
};

// Draw order: world before HUD, then ascending depth. Refreshes both depths from their owners' ZOrder first.
[[nodiscard]] bool drawOrderLess(GraphicsComponent* a, GraphicsComponent* b);

class GameObject;

// Marks the running graphics system's drawables for sorting at its next update (nothing without one): whoever
// changes a depth or moves a drawable between world and HUD asks for it.
void requestDrawSort();
// Sets the object's depth (its transform's zOrder) and asks for the sort; an object without a transform is
// left as it is.
void setDepth(GameObject* object, float depth);

} // namespace DEVizedu2
