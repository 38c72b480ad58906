#pragma once
// The base of every engine system: its type id, its flag byte, the component types it is given, and the timed
// update wrappers the Core calls in each fixed sub-step and once per frame.

#include <map>
#include <set>
#include <string>

#include "engine/core/EventListener.h"
#include "engine/core/Timer.h"

namespace DEVizedu2 {

class IComponent;

// Index of Core::systemsById.
enum class SystemType : int {
    Interface = 1,
    Input = 2,
    Graphics = 3,
    Physics = 4,
    Sound = 5,
    GameStateManager = 6, // named, but the manager runs as a virtual system
    EventDispatcher = 7,
    Behavior = 8,
    Blank = 9,            // named, no system
    Editor = 11,          // named, no system; the renderer draws tweak bars only when one exists
    Virtual = 12,
    Action = 13,
    Level = 14,
};
constexpr int SystemTypeCount = 15;

// The start-up table of system names, from name to id.
[[nodiscard]] const std::map<std::string, int>& SystemTypeNames();

// Bits of ISystem::flags.
namespace SystemFlags {
enum : unsigned char {
    AlwaysActive = 0x01,     // marked active at the start of every frame
    OncePerFrame = 0x02,     // runs in the first sub-step of a frame only
    Suspended = 0x04,        // not updated
    ActiveThisFrame = 0x08,  // set by Core::beginFrame, cleared when the frame ends or after a OncePerFrame update
    FrameRate = 0x10,        // skipped in the sub-steps; updated once per frame with the whole frame time
    ZeroStepWhenIdle = 0x20, // in a sub-step without its normal update it still gets update(0)
};
}

class ISystem : public EventListener {
public:
    // Component types are ComponentType ids; 0 means none.
    explicit ISystem(SystemType type, int firstHandledType = 0, int secondHandledType = 0);
    ~ISystem() override = default;

    virtual void initialize() = 0;
    virtual void update(float dt) = 0;
    virtual void shutdown() = 0;
    // A component of a handled type was attached to a live object.
    virtual void addComponent(IComponent* component) = 0;
    // A component of a handled type is going away.
    virtual void removeComponent(IComponent* component) = 0;

    void runFixedUpdate(float step);
    void runFrameUpdate(float dt);

    unsigned char flags = 0; // SystemFlags, stored by Core::registerSystem
    Timer timer;             // measures the updates
    int type;                // SystemType id
    float timeThisFrame = 0.0f; // seconds spent in update during the current frame
    float timeLastFrame = 0.0f; // the previous frame's figure
    std::set<int> handledTypes; // ComponentType ids whose components this system is given

private:
    void timedUpdate(float dt);
};

} // namespace DEVizedu2
