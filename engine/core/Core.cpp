/*
 * Builds the systems in the constructor, registers them in one list that owns them and sets their
 * update order, and drives them from run. Each step marks the active systems, splits the frame
 * time into sub-steps that pass through the whole list, then gives the list one per-frame update.
 * A second table, indexed by system type, holds plain pointers to the same systems for lookups and
 * owns nothing. The game-state manager and object factory are members of the core and join the
 * list through adapters.
 */
#include "engine/core/Core.h"

#include "engine/actions/ActionSystem.h"
#include "engine/behavior/BehaviorSystem.h"
#include "engine/core/EventSystem.h"
#include "engine/core/InputSystem.h"
#include "engine/core/PooledAllocation.h"
#include "engine/core/UserInterfaceSystem.h"
#include "engine/core/VirtualSystem.h"
#include "engine/core/Win32.h"
#include "engine/graphics/DX9Renderer.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/objects/IComponent.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSystem.h"
#include "engine/tiles/LevelSystem.h"
#include "platform/Platform.h"

namespace DEVizedu2 {

Core* Core::instance = nullptr;

namespace {

using GameStateAdapter = VirtualSystem<GameStateManager, &GameStateManager::update, &GameStateManager::shutdown>;
using ObjectFactoryAdapter = VirtualSystem<ObjectFactory, &ObjectFactory::update, &ObjectFactory::removeAllObjects>;

} // namespace

InstalledBundle::InstalledBundle(platform::Bundle* bundle) : bundle(bundle)
{
    platform::install(bundle);
}

// Uninstalls only while this bundle is still the installed one, so a bundle installed later stays
// in place.
InstalledBundle::~InstalledBundle()
{
    if (platform::installed() && &platform::active() == bundle) {
        platform::install(nullptr);
    }
}

Core::Core(const CoreSettings& settings) : installedBundle(settings.instance)
{
    keepFreedHeapMemory();
    // Must come before the registrations below: it clears the type table, and its two adapters
    // take the first places in the list, so states and objects are updated before the other
    // systems.
    initialize();

    auto* window = new Win32(settings.title, settings.instance, settings.fullScreen, settings.width, settings.height);
    auto* renderer = new DX9Renderer(window);
    auto* events = new EventSystem;
    auto* input = new InputSystem;
    auto* userInterface = new UserInterfaceSystem(window, input);
    auto* graphics = new GraphicsSystem(renderer);
    auto* physics = new PhysicsSystem;
    auto* sound = new SoundSystem;
    sound->maxChannels = settings.maxSoundChannels;
    auto* behavior = new BehaviorSystem;
    auto* actions = new ActionSystem;
    auto* level = new LevelSystem;

    registerSystem(SystemFlags::AlwaysActive, events);
    registerSystem(SystemFlags::AlwaysActive | SystemFlags::OncePerFrame, userInterface);
    registerSystem(SystemFlags::AlwaysActive, input);
    registerSystem(0, behavior);
    registerSystem(SystemFlags::AlwaysActive, sound);
    registerSystem(SystemFlags::ZeroStepWhenIdle, physics);
    registerSystem(SystemFlags::AlwaysActive | SystemFlags::FrameRate, graphics);
    registerSystem(0, actions);
    registerSystem(SystemFlags::OncePerFrame, level);

    gameStateManager.setNextState(settings.firstState);
}

void Core::initialize()
{
    systemsById.fill(nullptr);
    frameRateController.frameTime = FrameRateController::DefaultFrameTime;
    frameRateController.fps = FrameRateController::DefaultFps;
    instance = this;
    GameStateManager::instance = &gameStateManager;
    ObjectFactory::instance = &objectFactory;
    registerSystem(0, new GameStateAdapter(&gameStateManager));
    registerSystem(0, new ObjectFactoryAdapter(&objectFactory));
}

Core::~Core()
{
    // A core built later has taken these pointers over, and then they are left alone. Otherwise
    // they are cleared first, so Core::system returns null to code run by the systems'
    // destructors.
    if (instance == this) {
        instance = nullptr;
        GameStateManager::instance = nullptr;
        ObjectFactory::instance = nullptr;
    }
    // In registration order, while the rest of the core still stands.
    for (auto& system : systems) {
        system.reset();
    }
}

void Core::registerSystem(unsigned char flags, ISystem* system)
{
    system->flags = flags;
    systems.emplace_back(system);
    // A system whose type is out of range is still owned and updated, but getSystem cannot find
    // it. Of two with the same type, the later one is found.
    if (system->type >= 0 && system->type < SystemTypeCount) {
        systemsById[static_cast<std::size_t>(system->type)] = system;
    }
}

ISystem* Core::getSystem(SystemType type) const
{
    const int index = static_cast<int>(type);
    return index >= 0 && index < SystemTypeCount ? systemsById[static_cast<std::size_t>(index)] : nullptr;
}

bool Core::windowCreated() const
{
    const auto* userInterface = static_cast<UserInterfaceSystem*>(getSystem(SystemType::Interface));
    return userInterface && userInterface->window->handle;
}

void Core::addComponent(IComponent* component)
{
    if (!component) {
        return;
    }
    for (const auto& system : systems) {
        if (system->handledTypes.contains(component->type)) {
            system->addComponent(component);
        }
    }
}

void Core::removeComponent(IComponent* component)
{
    if (!component) {
        return;
    }
    for (const auto& system : systems) {
        if (system->handledTypes.contains(component->type)) {
            system->removeComponent(component);
        }
    }
}

void Core::run()
{
    start();
    do {
        step(frameRateController.tick());
    } while (running);
    shutdown();
}

void Core::start()
{
    for (const auto& system : systems) {
        system->initialize();
    }
    // Set after the initialisers, so clearing running from a system's initialize does not stop
    // run, and at least one step is made.
    started = true;
    running = true;
}

void Core::shutdown()
{
    ResourceManager::unloadAll();
    ResourceManager::destroyBuckets();
    // In reverse, the two adapters from initialize come last: the object factory, then the
    // game-state manager.
    for (auto it = systems.rbegin(); it != systems.rend(); ++it) {
        (*it)->shutdown();
    }
    started = false;
}

void Core::setPhysicsDebugDraw(bool on)
{
    if (auto* physics = dynamic_cast<PhysicsSystem*>(getSystem(SystemType::Physics))) {
        physics->debugDraw.debugDrawEnabled = on;
    }
}

void Core::beginFrame()
{
    for (const auto& system : systems) {
        if ((system->flags & SystemFlags::AlwaysActive) || allSystemsActive) {
            system->flags |= SystemFlags::ActiveThisFrame;
        }
        system->timeLastFrame = system->timeThisFrame;
        system->timeThisFrame = 0.0f;
    }
}

void Core::step(float dt)
{
    if (paused) {
        dt = 0.0f;
    }
    setPhysicsDebugDraw(false);
    beginFrame();

    // Read once, so a change made during the step counts from the next one. It must be above zero,
    // or a positive dt would never run out. With 0.016 and a dt of 0.040 the sub-steps are 0.016,
    // 0.016 and 0.008; a dt of zero still gives one sub-step of zero.
    const float frameTime = frameRateController.frameTime;
    float remaining = dt;
    do {
        // Physics debug lines are produced in the last sub-step only, so once per frame.
        if (remaining <= frameTime) {
            setPhysicsDebugDraw(debugDraw);
        }
        const float subStep = frameTime < remaining ? frameTime : remaining;
        // By index, because a system registered during an update may reallocate the list; it then
        // joins this same pass.
        for (std::size_t i = 0; i < systems.size(); ++i) {
            systems[i]->runFixedUpdate(subStep);
        }
        remaining -= frameTime;
    } while (remaining > 0.0f);

    const float frameDt = allSystemsActive ? dt : 0.0f;
    for (std::size_t i = 0; i < systems.size(); ++i) {
        systems[i]->runFrameUpdate(frameDt);
    }
}

} // namespace DEVizedu2
