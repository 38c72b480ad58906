/*
 * Builds a core on the headless platform and takes it down so that the next test starts afresh.
 * The event queue and the resource cache are shared by all cores in the process, so the queue is
 * emptied before a core is built and after it is gone, and the cache is cleared on the way out.
 * step uses the caller's dt directly, while tick takes it from the clock. Injected messages wait
 * in the fake window for a later frame.
 */
#include "tests/support/HeadlessCore.h"

#include <filesystem>

#include "engine/core/EventAggregator.h"
#include "engine/core/UserInterfaceSystem.h"
#include "engine/core/Win32.h"
#include "engine/resources/ResourceManager.h"

namespace testsupport {

void dropQueuedEvents()
{
    // The first update deletes the events dispatched last time and makes the posted ones current, the second
    // deletes those.
    DEVizedu2::EventAggregator::instance().update(0.0f);
    DEVizedu2::EventAggregator::instance().update(0.0f);
}

HeadlessCore::HeadlessCore(HeadlessCoreOptions options)
    : backends(std::make_unique<platform::headless::HeadlessBundle>(options.platform))
{
    dropQueuedEvents();
    // The clock and any planned window failure are set up before the core exists, so they hold
    // from its first use of the platform.
    backends->manualClock().setAutoAdvance(options.clockSecondsPerRead);
    if (options.failWindowCreation) {
        backends->fakeWindow().failNextCreate("no display");
    }
    DEVizedu2::CoreSettings settings;
    // The core gets a plain pointer to the bundle, so the bundle must outlive it; the member order
    // and the reset in the destructor see to that.
    settings.instance = backends.get();
    settings.title = "Zarkin Vask";
    settings.fullScreen = options.fullScreen;
    settings.width = options.width;
    settings.height = options.height;
    settings.maxSoundChannels = options.maxSoundChannels;
    settings.firstState = options.firstState;
    engine = std::make_unique<DEVizedu2::Core>(settings);
}

HeadlessCore::~HeadlessCore()
{
    if (engine->started) {
        engine->shutdown();
    } else {
        // A core that never ran drops its cached resources too, while the systems their objects joined
        // still stand, so nothing of this core is left for a later one to delete.
        DEVizedu2::ResourceManager::unloadAll();
        DEVizedu2::ResourceManager::destroyBuckets();
    }
    // Destroyed before the queue is emptied, so events posted during shutdown or destruction are
    // dropped too.
    engine.reset();
    dropQueuedEvents();
}

DEVizedu2::Win32& HeadlessCore::win32()
{
    auto* userInterface =
        static_cast<DEVizedu2::UserInterfaceSystem*>(engine->getSystem(DEVizedu2::SystemType::Interface));
    return *userInterface->window;
}

void HeadlessCore::start()
{
    engine->start();
}

void HeadlessCore::step(float dt)
{
    engine->step(dt);
}

void HeadlessCore::steps(int frames, float dt)
{
    for (int i = 0; i < frames; ++i) {
        engine->step(dt);
    }
}

float HeadlessCore::tick(double seconds)
{
    backends->manualClock().advance(seconds);
    // The clock has moved by now, so the given seconds count towards this frame's dt.
    const float dt = engine->frameRateController.tick();
    engine->step(dt);
    return dt;
}

void HeadlessCore::inject(platform::WindowMessage message)
{
    backends->fakeWindow().inject(message);
}

void HeadlessCore::pressKey(int virtualKey)
{
    inject({platform::MessageKind::KeyDown, static_cast<std::uint32_t>(virtualKey)});
}

void HeadlessCore::releaseKey(int virtualKey)
{
    inject({platform::MessageKind::KeyUp, static_cast<std::uint32_t>(virtualKey)});
}

HeadlessCoreOptions withDocumentsFolder(const std::string& folder)
{
    // An existing folder is fine; a failure to create one throws.
    std::filesystem::create_directories(folder);
    HeadlessCoreOptions options;
    options.platform.documentsFolder = folder;
    return options;
}

} // namespace testsupport
