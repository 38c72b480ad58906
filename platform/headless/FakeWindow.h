#pragma once
// A window for tests: no screen, messages the test injects, rectangles applied at once, and a record of
// everything the engine asked of it.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/Window.h"

namespace platform::headless {

class FakeWindow : public Window {
public:
    static constexpr int DefaultScreenWidth = 1920;
    static constexpr int DefaultScreenHeight = 1080;
    // Where a windowed create places the window, as a window manager would pick a spot.
    static constexpr int WindowedX = 64;
    static constexpr int WindowedY = 64;

    // Test controls.
    void inject(WindowMessage message); // handed over by the next poll, in injection order
    void setScreenSize(int width, int height);
    void failNextCreate(std::string reason); // the next create returns false with this lastError

    // What the engine did.
    bool createdWindow = false;
    std::string title;
    bool fullScreenAtCreate = false;
    bool framed = false;
    int cursorCounter = 0; // shows minus hides
    [[nodiscard]] bool cursorVisible() const { return cursorCounter >= 0; }
    int minimizeCalls = 0;
    bool hidden = false;
    std::vector<Rect> setRectCalls;
    std::vector<std::pair<std::string, std::string>> messageBoxes; // text, caption

    bool create(const std::string& title, bool fullScreen, int width, int height) override;
    [[nodiscard]] std::string lastError() const override { return error; }
    void poll(std::vector<WindowMessage>& out) override;
    [[nodiscard]] Rect windowRect() const override { return rect; }
    [[nodiscard]] Size clientSize() const override { return {rect.width, rect.height}; }
    [[nodiscard]] Size screenSize() const override { return screen; }
    void setRect(int x, int y, int width, int height) override;
    void setFramed(bool framed) override;
    void showCursor(bool show) override;
    void minimize() override;
    void hide() override;
    void messageBox(const std::string& text, const std::string& caption) override;

private:
    std::deque<WindowMessage> pending;
    Size screen{DefaultScreenWidth, DefaultScreenHeight};
    Rect rect;
    std::string error;
    bool failCreate = false;
    std::string failReason;
};

} // namespace platform::headless
