#pragma once
// The bundle a test runs the program on: no display, no sound card, a clock the test moves.

#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/headless/FakeGamePad.h"
#include "platform/headless/FakeShell.h"
#include "platform/headless/FakeWindow.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/RecordingDrawDevice.h"
#include "platform/headless/SilentAudio.h"

namespace platform::headless {

struct HeadlessOptions {
    std::vector<std::string> arguments{"zarkinvask"};
    std::optional<std::string> documentsFolder;
    std::vector<std::string> earlierDocumentsFolders;
    int screenWidth = FakeWindow::DefaultScreenWidth;
    int screenHeight = FakeWindow::DefaultScreenHeight;
};

class HeadlessBundle : public Bundle {
public:
    explicit HeadlessBundle(const HeadlessOptions& options = {});

    [[nodiscard]] FakeWindow& fakeWindow() { return *windowBackend; }
    [[nodiscard]] ManualClock& manualClock() { return *clockBackend; }
    [[nodiscard]] FakeShell& fakeShell() { return *shellBackend; }
    [[nodiscard]] FakeGamePad& fakePad() { return *padBackend; }
    [[nodiscard]] RecordingDrawDevice& recorder() { return *drawBackend; }
    [[nodiscard]] SilentAudio& silentAudio() { return *audioBackend; }

private:
    // The same objects the base class owns, kept with their own types.
    FakeWindow* windowBackend;
    ManualClock* clockBackend;
    FakeShell* shellBackend;
    FakeGamePad* padBackend;
    RecordingDrawDevice* drawBackend;
    SilentAudio* audioBackend;
};

} // namespace platform::headless
