#pragma once
// A core on the program's SDL bundle with the GL device behind a FrameCapture (SDL's offscreen driver, so no
// display is needed), windowed at the given client size and started: for tests that save frames as pictures
// and read their pixels. Only for tests under a folder named "sdl".

#include <memory>

#include "engine/core/Core.h"
#include "platform/Platform.h"
#include "tests/support/FrameCapture.h"

namespace DEVizedu2 {
class GameState;
}

namespace testsupport {

class GlFrameCore {
public:
    GlFrameCore(int width, int height);
    GlFrameCore(const GlFrameCore&) = delete;
    GlFrameCore& operator=(const GlFrameCore&) = delete;
    // Shuts the core down before the bundle goes.
    ~GlFrameCore();

    [[nodiscard]] DEVizedu2::Core& core() { return *engine; }
    [[nodiscard]] FrameCapture& frame() { return *capture; }
    [[nodiscard]] bool windowCreated() const;

    // The state becomes the next state; the frame that enters it runs.
    void enter(DEVizedu2::GameState* state);
    // Frames of 1/60 s each.
    void frames(int count);

private:
    std::unique_ptr<platform::Bundle> bundle;
    FrameCapture* capture = nullptr; // owned by the bundle
    std::unique_ptr<DEVizedu2::Core> engine;
};

} // namespace testsupport
