/*
 * Stands in for a window by keeping plain state: requests change fields a test can read and
 * produce no messages of their own. Messages come from inject and wait in a queue until poll
 * empties it.
 */
#include "platform/headless/FakeWindow.h"

namespace platform::headless {

void FakeWindow::inject(WindowMessage message)
{
    pending.push_back(message);
}

void FakeWindow::setScreenSize(int width, int height)
{
    screen = {width, height};
}

void FakeWindow::failNextCreate(std::string reason)
{
    failCreate = true;
    failReason = std::move(reason);
}

bool FakeWindow::create(const std::string& windowTitle, bool fullScreen, int width, int height)
{
    // The armed failure is used up before any window state changes, so the following create goes
    // through.
    if (failCreate) {
        failCreate = false;
        error = std::move(failReason);
        failReason.clear();
        return false;
    }
    createdWindow = true;
    title = windowTitle;
    fullScreenAtCreate = fullScreen;
    framed = !fullScreen;
    hidden = false;
    // Full screen ignores the requested size: 800 by 600 gives {0, 0, 1920, 1080} on the default
    // screen, but {64, 64, 800, 600} windowed.
    rect = fullScreen ? Rect{0, 0, screen.width, screen.height} : Rect{WindowedX, WindowedY, width, height};
    return true;
}

void FakeWindow::poll(std::vector<WindowMessage>& out)
{
    out.insert(out.end(), pending.begin(), pending.end());
    pending.clear();
}

void FakeWindow::setRect(int x, int y, int width, int height)
{
    rect = {x, y, width, height};
    setRectCalls.push_back(rect);
}

void FakeWindow::setFramed(bool isFramed)
{
    framed = isFramed;
}

void FakeWindow::showCursor(bool show)
{
    cursorCounter += show ? 1 : -1;
}

void FakeWindow::minimize()
{
    ++minimizeCalls;
}

void FakeWindow::hide()
{
    hidden = true;
}

void FakeWindow::messageBox(const std::string& text, const std::string& caption)
{
    messageBoxes.emplace_back(text, caption);
}

} // namespace platform::headless
