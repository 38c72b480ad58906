#pragma once
// The program's SDL bundle on SDL's offscreen driver, its GL draw device wrapped in a frame capture, and a
// core made on it in a window of the given size; the core is started when its window opened.

#include <memory>

#include "engine/core/Core.h"
#include "platform/Platform.h"
#include "tests/support/FrameCapture.h"

namespace testsupport {

class CapturedGlCore {
public:
    CapturedGlCore(int width, int height, const char* title);
    CapturedGlCore(const CapturedGlCore&) = delete;
    CapturedGlCore& operator=(const CapturedGlCore&) = delete;
    // Shuts the core down when it started.
    ~CapturedGlCore();

    [[nodiscard]] bool started() const { return core->started; }

    std::unique_ptr<platform::Bundle> bundle;
    platform::DrawDevice* glDevice = nullptr; // the program's own device, inside the capture
    FrameCapture* capture = nullptr;          // owned by the bundle
    std::unique_ptr<DEVizedu2::Core> core;
};

} // namespace testsupport
