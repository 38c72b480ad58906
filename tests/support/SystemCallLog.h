#pragma once
// Records every call the core makes on its registered systems, under the names of their registration slots.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace testsupport {

// Registration slots of the core's systems, which are also the update order.
enum SystemSlot : int {
    GameStateSlot,
    ObjectsSlot,
    EventsSlot,
    InterfaceSlot,
    InputSlot,
    BehaviorSlot,
    SoundSlot,
    PhysicsSlot,
    GraphicsSlot,
    ActionsSlot,
    LevelSlot,
    SlotCount,
};
[[nodiscard]] const char* slotName(int slot);

struct SystemCall {
    std::string system; // the slot name: "gameState", "objects", "events", "interface", "input", ...
    std::string call;   // "initialize", "update", "shutdown", "addComponent" or "removeComponent"
    float dt = 0.0f;    // for updates

    bool operator==(const SystemCall&) const = default;
};

struct SystemCallLog {
    std::vector<SystemCall> calls;

    // The dt of every update of one system, in order.
    [[nodiscard]] std::vector<float> updatesOf(const std::string& system) const;
    // The systems updated, in order.
    [[nodiscard]] std::vector<std::string> updateOrder() const;
    void clear() { calls.clear(); }
};

// Puts a recorder in front of every system of Core::systems; each call is logged, then passed on. The flags
// that decide the updates move to the recorders (set Suspended on core.systems[slot] from here on), while
// Core::systemsById keeps the systems themselves, so lookups by type still find them. The recorders share
// the returned log, so it lives as long as the core or the test needs it.
[[nodiscard]] std::shared_ptr<SystemCallLog> recordSystemCalls(DEVizedu2::Core& core);

// Runs after each update of the system in one slot, with its dt; the flags move as with recordSystemCalls.
void observeSystem(DEVizedu2::Core& core, int slot, std::function<void(float dt)> afterUpdate);

} // namespace testsupport
