/*
 * Paints onto one cairo surface owned by the Canvas, with a fresh cairo context per drawing call
 * so that no colour, font or path carries over to the next. Later drawings blend over earlier
 * ones, so call order is stacking order. Text passes through loadFontFace and useFontFace before
 * it is measured, shrunk to its box and traced as a path. Cairo stores premultiplied pixels, and
 * rgba and setRgba convert between those and straight RGBA.
 */
#include "tools/datatool/Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <librsvg/rsvg.h>

#include <cmath>
#include <stdexcept>

namespace datatool {

namespace {

constexpr const char* FontFolder = "/usr/share/fonts/truetype/dejavu/";

// One FreeType library for the run; faces are opened per text line (a few hundred at most).
FT_Library freetype()
{
    // The static is initialised on the first call; if that throws, it stays unset and the next
    // call tries again.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0)
            throw std::runtime_error("FreeType does not start");
        return made;
    }();
    return library;
}

void setSource(cairo_t* cr, const Color& color)
{
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
}

} // namespace

std::string fontPath(const std::string& fontFile)
{
    // Refusing any slash keeps the lookup inside FontFolder, so "../other.ttf" throws.
    if (fontFile.find('/') != std::string::npos)
        throw std::runtime_error("font \"" + fontFile + "\" must be a file name of the DejaVu folder");
    return FontFolder + fontFile;
}

Canvas::Canvas(int width, int height) : w(width), h(height)
{
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through the surface's status, not a null pointer, so this check must
    // come before any drawing.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " picture");
}

Canvas::~Canvas()
{
    cairo_surface_destroy(surface);
}

void Canvas::fill(const Color& color)
{
    cairo_t* cr = cairo_create(surface);
    setSource(cr, color);
    // Paints the whole surface with cairo's default "over" operator, so a colour with alpha below
    // 1 tints what is there instead of replacing it.
    cairo_paint(cr);
    cairo_destroy(cr);
}

void Canvas::drawSvg(const std::string& svgText, const std::string& name, double x, double y, double width, double height)
{
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()), svgText.size(), &error);
    if (!handle) {
        std::string why = error ? error->message : "unknown error";
        if (error)
            g_error_free(error);
        throw std::runtime_error(name + ": " + why);
    }
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{x, y, width, height};
    // GLib wants error to be null on entry; it still is, because a successful load leaves it
    // untouched.
    gboolean drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    // The context and the handle are released before the result is checked, so the failure path
    // has only the GError left to free.
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!drawn) {
        std::string why = error ? error->message : "unknown error";
        if (error)
            g_error_free(error);
        throw std::runtime_error(name + ": " + why);
    }
}

cairo_font_face_t* loadFontFace(const std::string& fontFile, Context& context)
{
    std::string path = fontPath(fontFile);
    // Recorded as an input so that a changed system font also makes the build run again.
    context.addInput(path);
    FT_Face face = nullptr;
    if (FT_New_Face(freetype(), path.c_str(), 0, &face) != 0)
        throw std::runtime_error("cannot open the font " + path);
    cairo_font_face_t* fontFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    // Cairo identifies user data by the key's address, hence a static whose value is irrelevant.
    static const cairo_user_data_key_t faceKey{};
    // The FreeType face must outlive the cairo face that draws from it. Tying FT_Done_Face to the
    // cairo face's last reference ensures that, and callers need only cairo_font_face_destroy.
    cairo_font_face_set_user_data(fontFace, &faceKey, face, [](void* data) { FT_Done_Face(static_cast<FT_Face>(data)); });
    return fontFace;
}

void useFontFace(cairo_t* cr, cairo_font_face_t* fontFace)
{
    cairo_set_font_face(cr, fontFace);
    // Hinting changes glyph shapes with the size and the font configuration; without it the text depends on
    // the TTF alone.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // With metrics hinting on, advances would be rounded to whole pixels, and measured widths
    // would not shrink evenly with the size.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

void Canvas::drawText(const TextStyle& style, Context& context)
{
    cairo_font_face_t* fontFace = loadFontFace(style.font, context);
    cairo_t* cr = cairo_create(surface);
    useFontFace(cr, fontFace);

    // Without an explicit size the search starts from the full box height.
    double size = style.size > 0 ? style.size : style.height;
    cairo_text_extents_t extents;
    for (;;) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, style.text.c_str(), &extents);
        // The rim sticks out on both sides, so it counts twice in each direction: an advance of 90
        // with a rim of 3 needs a box 96 wide.
        bool fits = extents.x_advance + 2 * style.outline <= style.width &&
                    extents.height + 2 * style.outline <= style.height;
        // Stopping at 4 pixels or below ends the loop even for a box nothing fits in; such text is
        // then drawn larger than its box.
        if (fits || size <= 4)
            break;
        // Steps of 3 percent: 40, 38.8, 37.6 and so on, so the result lies within about 3 percent
        // of the largest size that fits.
        size *= 0.97;
    }
    // Left and right alignment move in by the rim so it stays inside the box; centring needs no
    // such shift. For x 10, width 100 and advance 60, centred text starts at 10 + 40 / 2 = 30.
    double left = style.x + style.outline;
    if (style.align == "center")
        left = style.x + (style.width - extents.x_advance) / 2;
    else if (style.align == "right")
        left = style.x + style.width - style.outline - extents.x_advance;
    else if (style.align != "left")
        throw std::runtime_error("\"align\" must be left, center or right");
    // The ink of the line, not its font extents, is centred in the box, so capitals sit in the middle.
    double baseline = style.y + (style.height - extents.height) / 2 - extents.y_bearing;

    cairo_move_to(cr, left, baseline);
    // One path serves both rim and letters. The stroke is centred on the outline, so it is twice
    // the rim's width and the later fill covers its inner half; filling first would let the rim
    // eat into the letters.
    cairo_text_path(cr, style.text.c_str());
    if (style.outline > 0) {
        setSource(cr, style.outlineColor);
        cairo_set_line_width(cr, style.outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setSource(cr, style.color);
    cairo_fill(cr);
    // A cairo context keeps its first error and ignores later calls, so one check at the end
    // covers the whole drawing. It must be read before the context is destroyed.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_font_face_destroy(fontFace);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("text \"") + style.text + "\": " + cairo_status_to_string(status));
}

void Canvas::blit(const Canvas& source, int x, int y)
{
    cairo_t* cr = cairo_create(surface);
    // Blends like the other drawings: transparent source pixels leave the target as it was, and
    // parts beyond its edges are clipped.
    cairo_set_source_surface(cr, source.surface, x, y);
    cairo_paint(cr);
    cairo_destroy(cr);
}

std::vector<unsigned char> Canvas::rgba() const
{
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    for (int row = 0; row < h; ++row) {
        // Rows are stepped by cairo's stride, which is its own choice of row length. Each pixel is
        // a native-endian 32-bit word, so the shifts below work on either byte order.
        const uint32_t* source = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(row) * stride);
        for (int column = 0; column < w; ++column) {
            uint32_t argb = source[column];
            unsigned a = argb >> 24;
            unsigned r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
            // Alpha 0 would divide by zero, and at 255 both forms are equal. Otherwise the colour
            // is divided by alpha with rounding: a stored 64 at alpha 128 gives (64 * 255 + 64) /
            // 128 = 128.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            unsigned char* out = &pixels[(static_cast<size_t>(row) * w + column) * 4];
            out[0] = static_cast<unsigned char>(std::min(r, 255u));
            out[1] = static_cast<unsigned char>(std::min(g, 255u));
            out[2] = static_cast<unsigned char>(std::min(b, 255u));
            out[3] = static_cast<unsigned char>(a);
        }
    }
    return pixels;
}

// The vector must hold w * h * 4 bytes in the layout that rgba returns; the old picture is
// replaced, not blended.
void Canvas::setRgba(const std::vector<unsigned char>& pixels)
{
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < h; ++row) {
        uint32_t* target = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(row) * stride);
        for (int column = 0; column < w; ++column) {
            const unsigned char* in = &pixels[(static_cast<size_t>(row) * w + column) * 4];
            unsigned a = in[3];
            // Premultiplies, rounding to nearest: 128 at alpha 128 becomes (16384 + 127) / 255 =
            // 64. At alpha 0 the colour becomes 0 and cannot be recovered by rgba.
            unsigned r = (in[0] * a + 127) / 255, g = (in[1] * a + 127) / 255, b = (in[2] * a + 127) / 255;
            target[column] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Tells cairo that the memory changed behind its back, so that it drops anything cached from
    // the old pixels.
    cairo_surface_mark_dirty(surface);
}

} // namespace datatool
