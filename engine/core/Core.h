#pragma once
// The engine's root object: built once from a CoreSettings record, it creates the window, the renderer and every
// system, owns them, runs the fixed-step main loop until Core::running is cleared and shuts everything down.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/ClassCast.h"
#include "engine/core/EventListener.h"
#include "engine/core/FrameRateController.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/ISystem.h"
#include "engine/objects/ObjectFactory.h"

namespace platform {
struct Bundle;
}

namespace DEVizedu2 {

class GameState;
class IComponent;

struct CoreSettings {
    platform::Bundle* instance = nullptr; // the module instance handle: the platform's backends
    const char* title = "";
    bool fullScreen = false;
    int width = 0;  // window width when not full screen
    int height = 0; // window height when not full screen
    int maxSoundChannels = 0;
    GameState* firstState = nullptr; // stored as the game-state manager's next state
};

// Installs the settings' bundle as the platform the whole program reads, before anything else of the Core is
// built (the frame-rate controller's timer reads the clock); uninstalls it with the Core.
class InstalledBundle {
public:
    explicit InstalledBundle(platform::Bundle* bundle);
    InstalledBundle(const InstalledBundle&) = delete;
    InstalledBundle& operator=(const InstalledBundle&) = delete;
    ~InstalledBundle();

    platform::Bundle* bundle;
};

class Core : public EventListener {
public:
    explicit Core(const CoreSettings& settings);
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;
    ~Core() override;

    // start, the loop of frames until running is cleared, shutdown.
    void run();
    // Initialises every system in registration order; then started and running are set.
    void start();
    // One frame of the given frame time: fixed sub-steps of frameTime, then the once-per-frame updates.
    void step(float dt);
    // Unloads every cached resource, shuts the systems down in reverse registration order; started is cleared.
    void shutdown();

    void registerSystem(unsigned char flags, ISystem* system);
    // Announces a component to every system that handles its type, in registration order.
    void addComponent(IComponent* component);
    void removeComponent(IComponent* component);
    [[nodiscard]] ISystem* getSystem(SystemType type) const;
    // The running core's system of that class, found by the class's Type; null when no core runs or it has
    // no such system. The one way code outside the core reaches a system.
    template <typename System>
    [[nodiscard]] static System* system()
    {
        return classCast<System>(instance ? instance->getSystem(System::Type) : nullptr);
    }
    // False when the window could not be created (the reason went to standard error).
    [[nodiscard]] bool windowCreated() const;

    InstalledBundle installedBundle;
    ObjectFactory objectFactory;
    GameStateManager gameStateManager;
    FrameRateController frameRateController;
    std::vector<std::unique_ptr<ISystem>> systems; // in registration order, which is the update order
    std::array<ISystem*, SystemTypeCount> systemsById{}; // null where no system of that type exists
    bool allSystemsActive = true; // marks every system active each frame; nothing clears it
    bool started = false;
    bool running = false;
    bool paused = false;
    bool debugDraw = false; // the physics debug-draw master switch, restored in each frame's last sub-step

    static Core* instance; // the running core

private:
    void initialize();
    void beginFrame();
    void setPhysicsDebugDraw(bool on);
};

} // namespace DEVizedu2
