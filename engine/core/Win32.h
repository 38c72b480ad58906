#pragma once
// The program's one window, on the window backend of the platform bundle. It creates a full-screen or
// windowed window, switches between the two, moves and resizes it, pumps its messages through its window
// procedure, turns key and mouse messages into queues for the input system, posts focus events and keeps the
// command-line arguments.

#include <list>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/VirtualUserInterface.h"
#include "platform/Shell.h"
#include "platform/Window.h"

namespace platform {
struct Bundle;
}

namespace DEVizedu2 {

// The window styles the full-screen switch saves and restores; the window shows only whether it is framed.
namespace WindowStyle {
enum : int {
    Caption = 0x00C00000,
    SysMenu = 0x00080000,
    ThickFrame = 0x00040000,
    MinimizeBox = 0x00020000,
    MaximizeBox = 0x00010000,
    Visible = 0x10000000,
    Popup = static_cast<int>(0x80000000u),
    OverlappedWindow = Caption | SysMenu | ThickFrame | MinimizeBox | MaximizeBox,
};
}
namespace WindowExStyle {
enum : int {
    DlgModalFrame = 0x00000001,
    WindowEdge = 0x00000100,
    ClientEdge = 0x00000200,
    StaticEdge = 0x00020000,
};
}

class Win32 : public VirtualUserInterface {
public:
    static constexpr const char* ClassName = "Win32Window";
    static constexpr const char* NoArgument = "BADARG";
    // The window a switch out of a full-screen start shows.
    static constexpr int FirstWindowedWidth = 800;
    static constexpr int FirstWindowedHeight = 600;

    struct SavedRect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // Creates the window; when it cannot, says why on standard error and leaves handle null.
    Win32(const char* title, platform::Bundle* instance, bool fullScreen, int width, int height);
    Win32(const Win32&) = delete;
    Win32& operator=(const Win32&) = delete;
    ~Win32() override = default;

    // The message pump: every waiting message goes through the window procedure. dt is not used.
    void update(float dt) override;
    // The window procedure.
    void handleMessage(const platform::WindowMessage& message);

    void setPositionX(int x);
    void setPositionY(int y);
    void setWidth(int width);
    void setHeight(int height);
    void setFullScreen(bool on);
    // The client area becomes width x height; its top-left corner stays where it is.
    void setClientSize(int width, int height);

    // The first command-line argument after the program's name, its bytes unchanged; "BADARG" when none.
    [[nodiscard]] std::string getFirstArgument() const;

    // The desktop's services that game code uses for the user's own files and for messages to the user; the
    // game reaches them here, never on the platform itself. They work whether or not the window was made.
    // A modal box with an OK button; returns when it is dismissed.
    void messageBox(const std::string& text, const std::string& caption) const;
    [[nodiscard]] std::optional<std::string> documentsFolder() const;
    [[nodiscard]] std::vector<std::string> earlierDocumentsFolders() const;
    [[nodiscard]] platform::FileKind fileKind(const std::string& path) const;
    bool createDirectory(const std::string& path) const;
    [[nodiscard]] std::optional<std::string> readFile(const std::string& path) const;
    bool writeFileToDisk(const std::string& path, const std::string& bytes) const;
    bool renameFile(const std::string& from, const std::string& to) const;
    bool syncFolder(const std::string& path) const;
    bool removeFile(const std::string& path) const;

    platform::Window* handle = nullptr; // the window backend; null when creation failed
    platform::Bundle* instance;         // the module instance handle
    int style = 0;                      // the window's current style and ex-style
    int exStyle = 0;
    int savedStyle = WindowStyle::OverlappedWindow | WindowStyle::Visible; // restored by a switch to windowed
    int savedExStyle = 0;
    std::string title;
    std::string className = ClassName;
    SavedRect savedRect;   // the window before it went full screen
    int screenWidth = 0;   // the primary screen, read at construction
    int screenHeight = 0;
    bool fullScreen = false; // the current mode
    int argc = 0;
    std::vector<std::string> argv; // the command line, the program's name first
    bool created = false;          // the window exists; cleared when it is destroyed
    std::list<unsigned char> keysUp;   // virtual-key codes released since the last hand-over
    std::list<unsigned char> keysDown; // virtual-key codes pressed since the last hand-over
    std::list<unsigned char> mouseUp;  // button codes 1 left, 2 right, 16 middle
    std::list<unsigned char> mouseDown;
    int mousePosition = 0; // the last mouse-move lParam: x low 16 bits, y high 16 bits, both signed
    short wheel = 0;       // the last wheel delta of this frame, 0 when none
    bool resized = false;  // set on every size change; read by the graphics system, set by level loading

private:
    // Moves and sizes the window; the size message arrives inside the call, so resized is set before it returns.
    void setWindowPos(int x, int y, int width, int height);
    void applyStyle(int newStyle, int newExStyle);
    void postFocusEvent(int kind);
    void destroy();
};

} // namespace DEVizedu2
