#pragma once
// The window and its messages: messages carry virtual-key codes, packed mouse positions, button codes and
// focus kinds, which the engine's window procedure reads. Backends: platform/sdl/SdlWindow, platform/headless/FakeWindow.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class MessageKind {
    KeyDown,      // wParam: virtual-key code (auto-repeat may arrive as further KeyDowns, never as KeyUp)
    KeyUp,        // wParam: virtual-key code
    MouseMove,    // lParam: client x in the low 16 bits, y in the high 16 bits, both signed
    ButtonDown,   // wParam: 1 left, 2 right, 16 middle
    ButtonUp,     // wParam: as ButtonDown
    Wheel,        // wParam: the wheel delta in its high 16 bits (+-120 a notch)
    Size,         // the client area changed size
    ExitSizeMove, // the user finished dragging the frame
    Activate,     // wParam: 1 activated, 0 deactivated (other values: nothing to do)
    SetFocus,     // keyboard focus gained
    KillFocus,    // keyboard focus lost
    Close,        // close button, Alt+F4, the window manager's close
    Destroy,      // the window was destroyed (the engine makes this itself when it accepts a Close)
};

struct WindowMessage {
    MessageKind kind;
    std::uint32_t wParam = 0;
    std::int32_t lParam = 0;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

// True when the area has pixels and lies wholly inside the width x height rectangle at the origin; no sum
// that could overflow is formed.
[[nodiscard]] inline bool areaInside(const Rect& area, int width, int height)
{
    return area.width > 0 && area.height > 0 && area.x >= 0 && area.y >= 0 && area.width <= width - area.x &&
           area.height <= height - area.y;
}

struct Size {
    int width = 0;
    int height = 0;
};

class Window {
public:
    virtual ~Window() = default;

    // Opens the window: full screen covers the primary screen without a frame; windowed is framed and
    // resizable at a place the system picks. False when no window could be made (why is in lastError()).
    virtual bool create(const std::string& title, bool fullScreen, int width, int height) = 0;
    [[nodiscard]] virtual std::string lastError() const = 0;
    // Appends every pending message, in arrival order.
    virtual void poll(std::vector<WindowMessage>& out) = 0;
    // The client area's top-left corner on the screen and its size; the frame, if any, lies around it.
    [[nodiscard]] virtual Rect windowRect() const = 0;
    // The drawable size; current right after setRect even where the system applies it later; 0 x 0 while
    // the window is minimised.
    [[nodiscard]] virtual Size clientSize() const = 0;
    [[nodiscard]] virtual Size screenSize() const = 0;
    // Moves the client area's top-left corner to (x, y) and sizes the client area width x height.
    virtual void setRect(int x, int y, int width, int height) = 0;
    virtual void setFramed(bool framed) = 0;
    // Display counter semantics: the cursor is hidden while the count of hides exceeds the shows.
    virtual void showCursor(bool show) = 0;
    virtual void minimize() = 0;
    // Takes the window off the screen; the native window and any drawing context stay alive until the
    // backend is destroyed, so a frame in progress can still draw and present.
    virtual void hide() = 0;
    // Modal box with an OK button; returns when it is dismissed.
    virtual void messageBox(const std::string& text, const std::string& caption) = 0;
};

} // namespace platform
