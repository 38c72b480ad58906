#pragma once
// A core on the program's SDL bundle, windowed at a size, its frames kept by a FrameCapture: SDL's offscreen
// driver serves unless SDL_VIDEODRIVER names another (x11 on a display shows the play in a real window).

#include <memory>

#include "engine/core/Core.h"
#include "tests/support/FrameCapture.h"

namespace DEVizedu2 {
class GameState;
}

namespace testsupport {

class SdlGameCore {
public:
    // The core is made, not started; it owns the first state. The destructor shuts a started core down.
    SdlGameCore(const char* title, int width, int height, DEVizedu2::GameState* firstState = nullptr);
    ~SdlGameCore();
    SdlGameCore(const SdlGameCore&) = delete;
    SdlGameCore& operator=(const SdlGameCore&) = delete;

    [[nodiscard]] DEVizedu2::Core& core() { return *engine; }
    [[nodiscard]] FrameCapture& frames() { return *capture; }
    void steps(int count);

private:
    std::unique_ptr<platform::Bundle> bundle;
    FrameCapture* capture = nullptr; // owned by the bundle
    std::unique_ptr<DEVizedu2::Core> engine;
};

} // namespace testsupport
