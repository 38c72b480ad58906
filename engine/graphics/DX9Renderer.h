#pragma once
// The renderer on the game's window. Draws nothing yet.

namespace DEVizedu2 {

class Win32;

class DX9Renderer {
public:
    explicit DX9Renderer(Win32* window) : window(window) {}
    DX9Renderer(const DX9Renderer&) = delete;
    DX9Renderer& operator=(const DX9Renderer&) = delete;
    virtual ~DX9Renderer() = default;

    Win32* window; // not owned
};

} // namespace DEVizedu2
