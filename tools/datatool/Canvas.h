#pragma once
// A picture being made: an RGBA surface onto which SVG drawings, plain fills and lines of text are laid in
// order. Drawings are rasterised by librsvg through cairo; text is set with FreeType from a TTF of the
// system's DejaVu family (never through the SVG's own text, whose font the system's font configuration
// would pick).

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "tools/datatool/Context.h"

namespace datatool {

struct TextStyle {
    std::string text;
    std::string font = "DejaVuSans-Bold.ttf"; // file name in the DejaVu folder
    double x = 0, y = 0, width = 0, height = 0; // box the line is centred in (pixels)
    double size = 0;                            // pixel size; shrunk until the line fits the box
    Color color{1, 1, 1, 1};
    double outline = 0; // width of a dark rim in pixels, 0 for none
    Color outlineColor{0, 0, 0, 1};
    std::string align = "center"; // "left", "center" or "right"
};

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return w; }
    int height() const { return h; }

    void fill(const Color& color);
    // The drawing's view box is fitted to the rectangle.
    void drawSvg(const std::string& svgText, const std::string& name, double x, double y, double width, double height);
    void drawText(const TextStyle& style, Context& context);
    // Copies another canvas with its top-left corner at (x, y).
    void blit(const Canvas& source, int x, int y);

    // Straight (not premultiplied) RGBA, row by row from the top.
    std::vector<unsigned char> rgba() const;
    void setRgba(const std::vector<unsigned char>& pixels);

    cairo_surface_t* cairoSurface() { return surface; }

private:
    int w;
    int h;
    cairo_surface_t* surface;
};

std::string fontPath(const std::string& fontFile);
// A cairo font face of a DejaVu TTF (recorded as an input); the caller destroys it.
cairo_font_face_t* loadFontFace(const std::string& fontFile, Context& context);
// Selects the face on the cairo context, unhinted and grey-antialiased.
void useFontFace(cairo_t* cr, cairo_font_face_t* fontFace);

} // namespace datatool
