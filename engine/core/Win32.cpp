/*
 * Wraps the platform's window backend: the constructor asks it for a window, and update polls its
 * messages and feeds them one by one to handleMessage. That turns them into state others read
 * later: key and button queues, the mouse position, the wheel, the resized flag and posted focus
 * events. Moves and size changes all end in setWindowPos, which needs a handle, so they do nothing
 * when creation failed. File and folder calls pass straight to the platform's shell.
 */
#include "engine/core/Win32.h"

#include <cstdio>

#include "engine/core/Core.h"
#include "engine/core/EventAggregator.h"
#include "engine/core/Win32Event.h"
#include "platform/Platform.h"

namespace DEVizedu2 {
namespace {

constexpr std::uint32_t ActivateActive = 1;   // WA_ACTIVE
constexpr std::uint32_t ActivateInactive = 0; // WA_INACTIVE
constexpr std::uint32_t LeftButton = 1;
constexpr std::uint32_t RightButton = 2;
constexpr std::uint32_t MiddleButton = 16;

// Either bit is enough for a frame; Popup alone, the style of a full-screen start, has neither.
bool hasFrame(int style)
{
    return (style & WindowStyle::Caption) || (style & WindowStyle::ThickFrame);
}

} // namespace

Win32::Win32(const char* windowTitle, platform::Bundle* bundle, bool startFullScreen, int width, int height)
    : instance(bundle), title(windowTitle ? windowTitle : "")
{
    // Arguments and screen size are read before the window is made, so they are filled in even
    // when creation fails.
    argv = instance->shell->arguments();
    argc = static_cast<int>(argv.size());
    platform::Window* window = instance->window.get();
    const platform::Size screen = window->screenSize();
    screenWidth = screen.width;
    screenHeight = screen.height;

    // A full-screen start takes the screen's size and ignores the width and height passed in.
    const bool made = startFullScreen ? window->create(title, true, screenWidth, screenHeight)
                                      : window->create(title, false, width, height);
    if (!made) {
        std::fprintf(stderr, "%s: the window could not be created: %s\n", title.c_str(), window->lastError().c_str());
        return;
    }
    handle = window;
    if (startFullScreen) {
        style = WindowStyle::Popup;
        exStyle = 0;
        handle->showCursor(false);
        // No windowed state exists yet to save, so these values stand in for it until
        // setFullScreen(true) saves a real one.
        savedStyle = WindowStyle::OverlappedWindow | WindowStyle::Visible;
        savedExStyle = 0;
        savedRect = {0, 0, FirstWindowedWidth, FirstWindowedHeight};
        fullScreen = true;
    } else {
        style = WindowStyle::OverlappedWindow | WindowStyle::Visible;
        exStyle = WindowExStyle::ClientEdge;
    }
    created = true;
    // A new window reports its first size as it is shown; the graphics system fits its viewport to it.
    resized = true;
}

void Win32::update(float)
{
    if (!handle) {
        return;
    }
    std::vector<platform::WindowMessage> messages;
    handle->poll(messages);
    for (const auto& message : messages) {
        handleMessage(message);
    }
}

void Win32::handleMessage(const platform::WindowMessage& message)
{
    // The filter sees each message first; one it accepts goes no further, so it reaches neither
    // the input queues nor the window state.
    if (instance->tweakBarFilter && instance->tweakBarFilter(message)) {
        return;
    }
    using platform::MessageKind;
    switch (message.kind) {
    case MessageKind::Destroy:
        // The flag lets only the first destroy message stop the core's loop; a repeated one does
        // nothing.
        if (created) {
            created = false;
            if (Core::instance) {
                Core::instance->running = false;
            }
        }
        break;
    case MessageKind::Size:
    case MessageKind::ExitSizeMove:
        resized = true;
        break;
    case MessageKind::Activate:
        if (message.wParam == ActivateActive) {
            postFocusEvent(Win32Event::Activated);
        } else if (message.wParam == ActivateInactive) {
            postFocusEvent(Win32Event::FocusLost);
        }
        break;
    case MessageKind::SetFocus:
        postFocusEvent(Win32Event::FocusGained);
        break;
    case MessageKind::KillFocus:
        // A full-screen window would go on covering the desktop after losing the focus, so it is
        // minimized.
        if (fullScreen && handle) {
            handle->minimize();
        }
        postFocusEvent(Win32Event::FocusLost);
        break;
    case MessageKind::Close:
        destroy();
        break;
    case MessageKind::KeyDown:
        // Only the low byte is kept, so a code always fits the queue's element: 0x141 would be
        // queued as 0x41.
        keysDown.push_back(static_cast<unsigned char>(message.wParam & 0xFF));
        break;
    case MessageKind::KeyUp:
        keysUp.push_back(static_cast<unsigned char>(message.wParam & 0xFF));
        break;
    case MessageKind::MouseMove:
        mousePosition = message.lParam;
        break;
    case MessageKind::ButtonDown:
    case MessageKind::ButtonUp: {
        auto& queue = message.kind == MessageKind::ButtonDown ? mouseDown : mouseUp;
        // Values other than the three single buttons are dropped: 2 is queued as the right button,
        // 3 is not queued.
        if (message.wParam == LeftButton || message.wParam == RightButton || message.wParam == MiddleButton) {
            queue.push_back(static_cast<unsigned char>(message.wParam));
        }
        break;
    }
    case MessageKind::Wheel:
        // The delta is the signed high half of wParam: 0xFF880000 gives 0xFF88, which is -120 as a
        // short.
        wheel = static_cast<short>(static_cast<std::uint16_t>(message.wParam >> 16));
        break;
    }
}

// DestroyWindow: the window leaves the screen and its destroy message runs through the window procedure. The
// native window itself stays until the backend goes, so the frame in progress can still draw and present.
void Win32::destroy()
{
    if (handle) {
        handle->hide();
    }
    handleMessage({platform::MessageKind::Destroy});
}

void Win32::postFocusEvent(int kind)
{
    postEvent(new Win32Event(kind, Core::instance));
}

void Win32::setWindowPos(int x, int y, int width, int height)
{
    if (!handle) {
        return;
    }
    handle->setRect(x, y, width, height);
    // Set here as well as by the size messages, so a caller sees the change without waiting for
    // the next poll.
    resized = true;
}

void Win32::applyStyle(int newStyle, int newExStyle)
{
    style = newStyle;
    exStyle = newExStyle;
    if (handle) {
        // The backend is told only framed or not; the other style bits are just remembered here.
        handle->setFramed(hasFrame(style));
    }
}

void Win32::setPositionX(int x)
{
    if (!handle) {
        return;
    }
    // The backend takes a whole rectangle, so each single-value setter reads the current one and
    // replaces one part of it.
    const platform::Rect rect = handle->windowRect();
    setWindowPos(x, rect.y, rect.width, rect.height);
}

void Win32::setPositionY(int y)
{
    if (!handle) {
        return;
    }
    const platform::Rect rect = handle->windowRect();
    setWindowPos(rect.x, y, rect.width, rect.height);
}

void Win32::setWidth(int width)
{
    if (!handle) {
        return;
    }
    const platform::Rect rect = handle->windowRect();
    setWindowPos(rect.x, rect.y, width, rect.height);
}

void Win32::setHeight(int height)
{
    if (!handle) {
        return;
    }
    const platform::Rect rect = handle->windowRect();
    setWindowPos(rect.x, rect.y, rect.width, height);
}

void Win32::setFullScreen(bool on)
{
    if (!handle) {
        return;
    }
    fullScreen = on;
    if (on) {
        const platform::Rect rect = handle->windowRect();
        // The rectangle and styles must be saved before the calls below change them.
        savedRect = {rect.x, rect.y, rect.width, rect.height};
        savedStyle = style;
        savedExStyle = exStyle;
        // Clearing the frame bits makes hasFrame false: the windowed style 0x10CF0000 becomes
        // 0x100B0000, and the backend removes the frame.
        applyStyle(savedStyle & ~(WindowStyle::Caption | WindowStyle::ThickFrame),
                   savedExStyle & ~(WindowExStyle::DlgModalFrame | WindowExStyle::WindowEdge |
                                    WindowExStyle::ClientEdge | WindowExStyle::StaticEdge));
        setWindowPos(0, 0, rect.width, rect.height);
        // The move comes first with the old size, then the resize starts from the position read
        // back, so it keeps the place the window really got.
        const platform::Rect moved = handle->windowRect();
        setWindowPos(moved.x, moved.y, screenWidth, screenHeight);
        handle->showCursor(false);
    } else {
        // The same two steps in reverse, position and then size, bring back the saved rectangle
        // before the frame is put on again.
        const platform::Rect rect = handle->windowRect();
        setWindowPos(savedRect.x, savedRect.y, rect.width, rect.height);
        const platform::Rect moved = handle->windowRect();
        setWindowPos(moved.x, moved.y, savedRect.width, savedRect.height);
        handle->showCursor(true);
        applyStyle(WindowStyle::OverlappedWindow | WindowStyle::Visible, WindowExStyle::ClientEdge);
    }
}

void Win32::setClientSize(int width, int height)
{
    if (!handle) {
        return;
    }
    const platform::Rect rect = handle->windowRect();
    setWindowPos(rect.x, rect.y, width, height);
}

std::string Win32::getFirstArgument() const
{
    // With argc at 1 the list holds only the program's name, and argv[1] would be out of range.
    return argc >= 2 ? argv[1] : std::string(NoArgument);
}

void Win32::messageBox(const std::string& text, const std::string& caption) const
{
    // Goes through the bundle's window because handle is null when creation failed, and a message
    // may still have to be shown then.
    instance->window->messageBox(text, caption);
}

std::optional<std::string> Win32::documentsFolder() const
{
    return instance->shell->documentsFolder();
}

std::vector<std::string> Win32::earlierDocumentsFolders() const
{
    return instance->shell->earlierDocumentsFolders();
}

platform::FileKind Win32::fileKind(const std::string& path) const
{
    return instance->shell->fileKind(path);
}

bool Win32::createDirectory(const std::string& path) const
{
    return instance->shell->createDirectory(path);
}

std::optional<std::string> Win32::readFile(const std::string& path) const
{
    return instance->shell->readFile(path);
}

// The shell's result is handed back as it is and nothing is reported here, so the caller has to
// check it; the same holds for the other file calls.
bool Win32::writeFileToDisk(const std::string& path, const std::string& bytes) const
{
    return instance->shell->writeFileToDisk(path, bytes);
}

bool Win32::renameFile(const std::string& from, const std::string& to) const
{
    return instance->shell->renameFile(from, to);
}

bool Win32::syncFolder(const std::string& path) const
{
    return instance->shell->syncFolder(path);
}

bool Win32::removeFile(const std::string& path) const
{
    return instance->shell->removeFile(path);
}

} // namespace DEVizedu2
