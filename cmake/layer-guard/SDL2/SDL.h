// Put first on the include path of the layers above platform/: SDL and OpenGL are reached through the
// platform interfaces, and only platform/sdl/ includes their headers.
#error "SDL and OpenGL headers are for platform/sdl/ only; use the platform/ interfaces"
