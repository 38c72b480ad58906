/*
 * Opens one SDL window and turns SDL's events into window messages. poll drains SDL's queue
 * through translate, which hands key and window events to their own translators. Key presses,
 * releases and focus loss share deliveredKeys, so a press that went out is matched by one release.
 * setRect records the requested position and size, the queries answer from them, and the matching
 * window events clear them. Until create succeeds, the calls that move or change the window do
 * nothing, but screenSize and messageBox already work.
 */
#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cstring>
#include <cstdio>

#include "platform/sdl/SdlKeyMap.h"

namespace platform::sdl {
namespace {

constexpr std::uint32_t LeftButton = 1;
constexpr std::uint32_t RightButton = 2;
constexpr std::uint32_t MiddleButton = 16;
constexpr int WheelDeltaPerNotch = 120;

// Puts x in the low 16 bits and y in the high 16. Going through uint16_t keeps the sign bits of a
// negative x out of y's half: x = -1, y = 2 gives 0x0002FFFF.
std::int32_t packPosition(int x, int y)
{
    const auto low = static_cast<std::uint32_t>(static_cast<std::uint16_t>(x));
    const auto high = static_cast<std::uint32_t>(static_cast<std::uint16_t>(y));
    return static_cast<std::int32_t>(low | (high << 16));
}

// 0 stands for a button that has no code; translate sends no message for it.
std::uint32_t buttonCode(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return LeftButton;
    case SDL_BUTTON_RIGHT: return RightButton;
    case SDL_BUTTON_MIDDLE: return MiddleButton;
    default: return 0;
    }
}

} // namespace

// A failed video start does not throw. The reason is kept for lastError, and create fails with it
// again.
SdlWindow::SdlWindow()
{
    if (!video.ok()) {
        error = video.error();
        return;
    }
    // Keys reach the program as key events only; no input method composes text from them.
    SDL_StopTextInput();
}

// The window goes in the destructor's body because the video member, which holds the SDL
// subsystem, is released after it.
SdlWindow::~SdlWindow()
{
    if (window) {
        SDL_DestroyWindow(window);
    }
}

bool SdlWindow::create(const std::string& title, bool fullScreen, int width, int height)
{
    if (!video.ok()) {
        error = video.error();
        return false;
    }
    if (window) {
        error = "the window exists already";
        return false;
    }
    // With no display SDL falls back to a driver that shows nothing; a player would get a game running
    // invisibly. Those drivers serve only when asked for by name (the tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL also takes this hint from the environment. It may name several drivers, so the test
    // below looks for the driver's name anywhere in it.
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(requested && std::strstr(requested, driver))) {
        error = "no display to open the window on";
        return false;
    }
    // Only the engine minimises the window when it loses the focus in full screen; a window closed by the
    // user arrives as one close message, not also as a quit.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");

    if (fullScreen) {
        // The width and height passed in are not used in full screen.
        const Size screen = screenSize();
        window = SDL_CreateWindow(title.c_str(), 0, 0, screen.width, screen.height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS);
    } else {
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    }
    if (!window) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

// Appends to out without clearing it, in the order SDL queued the events.
void SdlWindow::poll(std::vector<WindowMessage>& out)
{
    if (!video.ok()) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        translate(event, out);
    }
}

void SdlWindow::translate(const SDL_Event& event, std::vector<WindowMessage>& out)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        translateKey(event.key, out);
        break;
    case SDL_MOUSEMOTION:
        out.push_back({MessageKind::MouseMove, 0, packPosition(event.motion.x, event.motion.y)});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (const std::uint32_t code = buttonCode(event.button.button)) {
            out.push_back({event.type == SDL_MOUSEBUTTONDOWN ? MessageKind::ButtonDown : MessageKind::ButtonUp, code});
        }
        break;
    case SDL_MOUSEWHEEL: {
        // A flipped wheel reports the opposite sign; turning it back gives the same direction on
        // either setting.
        const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        if (notches != 0) {
            // The delta travels as a signed 16-bit number in the high half: one notch down is
            // -120, sent as 0xFF880000. Clamping first keeps a huge count from wrapping round to
            // the other direction: 300 notches would be 36000 and become 32767.
            const int delta = std::clamp(notches * WheelDeltaPerNotch, -32768, 32767);
            out.push_back({MessageKind::Wheel, static_cast<std::uint32_t>(static_cast<std::uint16_t>(delta)) << 16});
        }
        break;
    }
    case SDL_WINDOWEVENT:
        translateWindowEvent(event.window, out);
        break;
    case SDL_QUIT:
        out.push_back({MessageKind::Close});
        break;
    default:
        break;
    }
}

// Alt, F10 and every press made while Alt is held are system keys: no message goes out for them, except
// Alt+F4, which closes the window. A release goes out exactly when its press did, so no key stays down
// because Alt came between its press and its release.
void SdlWindow::translateKey(const SDL_KeyboardEvent& key, std::vector<WindowMessage>& out)
{
    // The scancode indexes deliveredKeys below, so one outside the array must stop here.
    if (key.keysym.scancode < 0 || key.keysym.scancode >= SDL_NUM_SCANCODES) {
        return;
    }
    std::uint8_t& delivered = deliveredKeys[key.keysym.scancode];
    if (key.type == SDL_KEYUP) {
        // With no delivered press there is nothing to release. This drops the release of a system
        // key, and one that comes after releaseDeliveredKeys has already sent it.
        if (delivered != VirtualKey::None) {
            out.push_back({MessageKind::KeyUp, delivered});
            delivered = VirtualKey::None;
        }
        return;
    }
    if (key.repeat) {
        // A held key repeats as further presses.
        if (delivered != VirtualKey::None) {
            // Repeats use the stored code, so a key whose press was held back stays silent even if
            // Alt has been let go since.
            out.push_back({MessageKind::KeyDown, delivered});
        }
        return;
    }
    const std::uint8_t code = virtualKeyFor(key.keysym.scancode, key.keysym.mod);
    const bool altHeld = (key.keysym.mod & KMOD_ALT) != 0;
    // Nothing is stored in delivered, so releasing F4 sends no KeyUp. Holding the keys does not
    // send more Close messages either, since repeats return above.
    if (altHeld && code == VirtualKey::F4) {
        out.push_back({MessageKind::Close});
        return;
    }
    if (code == VirtualKey::None || code == VirtualKey::Alt || code == VirtualKey::F10 || altHeld) {
        return;
    }
    // Keypad 1 pressed with NumLock on stores 97, and its release sends 97 even if NumLock has
    // been switched off in between.
    delivered = code;
    out.push_back({MessageKind::KeyDown, code});
}

void SdlWindow::translateWindowEvent(const SDL_WindowEvent& event, std::vector<WindowMessage>& out)
{
    switch (event.event) {
    // SDL sends this for changes by the user and by the program alike; SDL_WINDOWEVENT_RESIZED
    // comes in addition to it and is ignored, which avoids a second Size message. The message
    // carries no dimensions, so the request is dropped first and clientSize then answers with
    // SDL's size.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        requestedSize.reset();
        out.push_back({MessageKind::Size});
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    // Minimising and restoring change what clientSize returns, to 0 x 0 and back, so they count as
    // size changes too.
    case SDL_WINDOWEVENT_RESTORED:
        out.push_back({MessageKind::Size});
        break;
    case SDL_WINDOWEVENT_MOVED:
        requestedPosition.reset();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        out.push_back({MessageKind::Activate, 1});
        out.push_back({MessageKind::SetFocus});
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The releases go out ahead of the messages that announce the lost focus.
        releaseDeliveredKeys(out);
        out.push_back({MessageKind::Activate, 0});
        out.push_back({MessageKind::KillFocus});
        break;
    case SDL_WINDOWEVENT_CLOSE:
        out.push_back({MessageKind::Close});
        break;
    default:
        break;
    }
}

// SDL releases held keys itself when the focus goes; this covers a driver that does not.
void SdlWindow::releaseDeliveredKeys(std::vector<WindowMessage>& out)
{
    for (std::uint8_t& delivered : deliveredKeys) {
        if (delivered != VirtualKey::None) {
            out.push_back({MessageKind::KeyUp, delivered});
            // Cleared so that a release SDL still sends later is not delivered a second time.
            delivered = VirtualKey::None;
        }
    }
}

Rect SdlWindow::windowRect() const
{
    if (!window) {
        return {};
    }
    Rect rect;
    // Position and size are settled separately, since SDL may have reported the move while the new
    // size is still awaited.
    if (requestedPosition) {
        rect.x = requestedPosition->x;
        rect.y = requestedPosition->y;
    } else {
        SDL_GetWindowPosition(window, &rect.x, &rect.y);
    }
    if (requestedSize) {
        rect.width = requestedSize->width;
        rect.height = requestedSize->height;
    } else {
        SDL_GetWindowSize(window, &rect.width, &rect.height);
    }
    return rect;
}

Size SdlWindow::clientSize() const
{
    // Tested before requestedSize, so a setRect on a minimised window does not make it look as if
    // it had an area.
    if (!window || (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED)) {
        return {};
    }
    if (requestedSize) {
        return *requestedSize;
    }
    Size size;
    SDL_GetWindowSize(window, &size.width, &size.height);
    return size;
}

// Needs the video subsystem but no window, which lets create use it for full screen. The result is
// empty when SDL cannot tell the mode.
Size SdlWindow::screenSize() const
{
    SDL_DisplayMode mode{};
    if (!video.ok() || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return {};
    }
    return {mode.w, mode.h};
}

// A window manager may apply the change later, or differently. The requested values are kept so
// that windowRect and clientSize agree with the caller straight away, until poll translates SDL's
// event for the change.
void SdlWindow::setRect(int x, int y, int width, int height)
{
    if (!window) {
        return;
    }
    SDL_SetWindowPosition(window, x, y);
    SDL_SetWindowSize(window, width, height);
    requestedPosition = SDL_Point{x, y};
    requestedSize = Size{width, height};
}

void SdlWindow::setFramed(bool framed)
{
    if (window) {
        SDL_SetWindowBordered(window, framed ? SDL_TRUE : SDL_FALSE);
    }
}

// Calls are counted, not just switched: after two hides the counter is -2, one show leaves it at
// -1 and the cursor hidden, and a second show brings it back. The count moves even when video did
// not start.
void SdlWindow::showCursor(bool show)
{
    cursorCounter += show ? 1 : -1;
    if (video.ok()) {
        SDL_ShowCursor(cursorCounter >= 0 ? SDL_ENABLE : SDL_DISABLE);
    }
}

void SdlWindow::minimize()
{
    if (window) {
        SDL_MinimizeWindow(window);
    }
}

void SdlWindow::hide()
{
    if (window) {
        SDL_HideWindow(window);
    }
}

void SdlWindow::messageBox(const std::string& text, const std::string& caption)
{
    // A box owned by a hidden window could be hidden with it, so it then gets no owner. SDL can
    // show the box without video started, so a failed start can be reported this way.
    SDL_Window* owner = window && !(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN) ? window : nullptr;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), owner) != 0) {
        if (caption.empty()) {
            std::fprintf(stderr, "%s\n", text.c_str());
        } else {
            std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        }
    }
}

} // namespace platform::sdl
