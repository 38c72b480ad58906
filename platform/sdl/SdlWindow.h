#pragma once
// The window on SDL2 video, made for OpenGL drawing, and SDL's events turned into window messages.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Window.h"
#include "platform/sdl/SdlSubsystem.h"

namespace platform::sdl {

class SdlWindow : public Window {
public:
    // Starts SDL video, so the screen size is known before the window is made.
    SdlWindow();
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The native window the draw device makes its OpenGL context on; null before create.
    [[nodiscard]] SDL_Window* sdlWindow() const { return window; }

    // Full screen: a borderless window at (0, 0) with the desktop size of display 0. Windowed: framed and
    // resizable where the window manager puts it.
    bool create(const std::string& title, bool fullScreen, int width, int height) override;
    [[nodiscard]] std::string lastError() const override { return error; }
    void poll(std::vector<WindowMessage>& out) override;
    [[nodiscard]] Rect windowRect() const override;
    // 0 x 0 while minimised.
    [[nodiscard]] Size clientSize() const override;
    [[nodiscard]] Size screenSize() const override;
    void setRect(int x, int y, int width, int height) override;
    void setFramed(bool framed) override;
    void showCursor(bool show) override;
    void minimize() override;
    void hide() override;
    // SDL's message box; printed to the standard error when no box can be shown.
    void messageBox(const std::string& text, const std::string& caption) override;

private:
    void translate(const SDL_Event& event, std::vector<WindowMessage>& out);
    void translateKey(const SDL_KeyboardEvent& key, std::vector<WindowMessage>& out);
    void translateWindowEvent(const SDL_WindowEvent& event, std::vector<WindowMessage>& out);
    void releaseDeliveredKeys(std::vector<WindowMessage>& out);

    SdlSubsystem video{SDL_INIT_VIDEO};
    SDL_Window* window = nullptr;
    std::string error;
    int cursorCounter = 0;
    // What setRect asked for, until SDL reports the move or the new size.
    std::optional<SDL_Point> requestedPosition;
    std::optional<Size> requestedSize;
    // For every key position whose press went out, the code it went out with, so its release carries the
    // same code whatever the modifiers are by then. 0: no press delivered.
    std::array<std::uint8_t, SDL_NUM_SCANCODES> deliveredKeys{};
};

} // namespace platform::sdl
