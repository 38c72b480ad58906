#pragma once
// A Core on the headless bundle, with frame stepping on the manual clock and key injection. Tests build one
// per case; its destructor shuts the core down (when started), destroys it and drops every queued event.

#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "platform/headless/HeadlessPlatform.h"

namespace DEVizedu2 {
class Win32;
class GameState;
}

namespace testsupport {

struct HeadlessCoreOptions {
    platform::headless::HeadlessOptions platform;
    bool fullScreen = true;
    int width = 1225;
    int height = 720;
    int maxSoundChannels = 32;
    DEVizedu2::GameState* firstState = nullptr; // handed to the core, which owns it
    // Every clock read moves the manual clock this far, so the frame limiter's busy-wait ends.
    double clockSecondsPerRead = 1e-6;
    bool failWindowCreation = false;
};

class HeadlessCore {
public:
    explicit HeadlessCore(HeadlessCoreOptions options = {});
    HeadlessCore(const HeadlessCore&) = delete;
    HeadlessCore& operator=(const HeadlessCore&) = delete;
    ~HeadlessCore();

    [[nodiscard]] DEVizedu2::Core& core() { return *engine; }
    [[nodiscard]] platform::headless::HeadlessBundle& bundle() { return *backends; }
    [[nodiscard]] platform::headless::FakeWindow& window() { return backends->fakeWindow(); }
    [[nodiscard]] platform::headless::ManualClock& clock() { return backends->manualClock(); }
    [[nodiscard]] platform::headless::FakeGamePad& pad() { return backends->fakePad(); }
    [[nodiscard]] DEVizedu2::Win32& win32();

    // Core::start: every system initialised, running set.
    void start();
    // One frame of exactly dt seconds (Core::step, no clock involved).
    void step(float dt);
    // frames frames of dt seconds each.
    void steps(int frames, float dt);
    // One frame as the main loop runs it: the clock moves by seconds, the frame-rate controller ticks (waiting
    // out the rest of 1/60 s, capping at 0.1 s) and the core steps with what it returned, which is returned.
    float tick(double seconds);

    // Window messages, handed over at the next frame's message pump. A key must stay down across at least
    // one hand-over to be seen.
    void inject(platform::WindowMessage message);
    void pressKey(int virtualKey);
    void releaseKey(int virtualKey);

private:
    std::unique_ptr<platform::headless::HeadlessBundle> backends;
    std::unique_ptr<DEVizedu2::Core> engine;
};

// Options whose headless shell reports that folder (made when missing) as the user's documents folder, so a
// save state keeps its file there.
[[nodiscard]] HeadlessCoreOptions withDocumentsFolder(const std::string& folder);

// Deletes every queued event without dispatching it, so one test's events never reach the next.
void dropQueuedEvents();

} // namespace testsupport
