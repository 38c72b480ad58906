// The bitmap font: printable characters set with a DejaVu TTF, white with a dark rim, one per cell of a
// grid on the atlas. Each letter's rectangle is its advance wide and, for every letter alike, the height
// of the whole character set's ink, so a label lays out proportionally spaced text of an even height.
// Labels are stretched about four times wider than high, so the atlas is four times wider than high and
// the letters come out with their natural proportions.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/datatool/Canvas.h"
#include "tools/datatool/Generators.h"
#include "tools/datatool/ImageFile.h"

namespace datatool {

namespace {

struct FontRecipe {
    std::string image, json, font;
    int atlasWidth = 0, atlasHeight = 0, columns = 0, rows = 0, first = 0, last = 0;
    double outline = 0;
    Color color, outlineColor;
};

FontRecipe readFontRecipe(const Json::Value& entry)
{
    FontRecipe recipe;
    recipe.image = requireString(entry, "image");
    recipe.json = requireString(entry, "json");
    recipe.font = requireString(entry, "font");
    requireSize(entry, "atlas", recipe.atlasWidth, recipe.atlasHeight);
    requireSize(entry, "grid", recipe.columns, recipe.rows);
    recipe.first = requireInt(entry, "first");
    recipe.last = requireInt(entry, "last");
    recipe.outline = numberOr(entry, "outline", 0);
    recipe.color = parseColor(stringOr(entry, "color", "#ffffff"));
    recipe.outlineColor = parseColor(stringOr(entry, "outlineColor", "#000000"));
    if (recipe.first < 32 || recipe.last > 126 || recipe.first > recipe.last)
        throw std::runtime_error("\"first\" and \"last\" must be printable ASCII codes, first <= last");
    if ((recipe.last - recipe.first + 1) > recipe.columns * recipe.rows)
        throw std::runtime_error("the grid has fewer cells than characters");
    return recipe;
}

// The ink of every character, measured together: how far the tallest rises above the baseline and the
// deepest falls below it, and the widest advance.
struct Metrics {
    double above = 0, below = 0, widest = 0;
};

Metrics measure(cairo_t* cr, const FontRecipe& recipe)
{
    Metrics metrics;
    for (int code = recipe.first; code <= recipe.last; ++code) {
        char text[2] = {static_cast<char>(code), 0};
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text, &extents);
        if (extents.width > 0) {
            metrics.above = std::max(metrics.above, -extents.y_bearing);
            metrics.below = std::max(metrics.below, extents.height + extents.y_bearing);
        }
        metrics.widest = std::max(metrics.widest, std::max(extents.x_advance, extents.x_bearing + extents.width));
    }
    return metrics;
}

} // namespace

void generateFonts(const Json::Value& entries, Context& context)
{
    for (const Json::Value& entry : entries) {
        FontRecipe recipe = readFontRecipe(entry);
        try {
            double cellWidth = static_cast<double>(recipe.atlasWidth) / recipe.columns;
            double cellHeight = static_cast<double>(recipe.atlasHeight) / recipe.rows;
            double margin = recipe.outline + 1; // keeps every rectangle off its neighbours under filtering

            Canvas atlas(recipe.atlasWidth, recipe.atlasHeight);
            cairo_font_face_t* fontFace = loadFontFace(recipe.font, context);
            cairo_t* cr = cairo_create(atlas.cairoSurface());
            useFontFace(cr, fontFace);

            // The largest whole pixel size whose ink fits a cell with its margins.
            double size = std::floor(cellHeight);
            Metrics metrics;
            for (;; size -= 1) {
                if (size < 6)
                    throw std::runtime_error("the cells are too small for the font");
                cairo_set_font_size(cr, size);
                metrics = measure(cr, recipe);
                if (metrics.above + metrics.below + 2 * margin <= cellHeight - 1 &&
                    metrics.widest + 2 * margin <= cellWidth - 1)
                    break;
            }

            Json::Value description;
            description["File"] = recipe.image;
            description["Dimensions"]["x"] = recipe.atlasWidth;
            description["Dimensions"]["y"] = recipe.atlasHeight;
            description["Values"] = Json::Value(Json::arrayValue);
            for (int code = recipe.first; code <= recipe.last; ++code) {
                int cell = code - recipe.first;
                double left = std::floor((cell % recipe.columns) * cellWidth);
                double top = std::floor((cell / recipe.columns) * cellHeight);
                char text[2] = {static_cast<char>(code), 0};
                cairo_text_extents_t extents;
                cairo_text_extents(cr, text, &extents);
                double baseline = top + margin + metrics.above;

                cairo_new_path(cr);
                cairo_move_to(cr, left + margin, baseline);
                cairo_text_path(cr, text);
                if (recipe.outline > 0) {
                    cairo_set_source_rgba(cr, recipe.outlineColor.r, recipe.outlineColor.g, recipe.outlineColor.b,
                                          recipe.outlineColor.a);
                    cairo_set_line_width(cr, recipe.outline * 2);
                    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                    cairo_stroke_preserve(cr);
                }
                cairo_set_source_rgba(cr, recipe.color.r, recipe.color.g, recipe.color.b, recipe.color.a);
                cairo_fill(cr);

                double right = left + std::ceil(extents.x_advance + 2 * margin);
                double bottom = top + std::ceil(metrics.above + metrics.below + 2 * margin);
                Json::Value letter;
                letter["Char"] = std::string(1, static_cast<char>(code));
                letter["UpperLeft"]["x"] = left / recipe.atlasWidth;
                letter["UpperLeft"]["y"] = top / recipe.atlasHeight;
                letter["LowerRight"]["x"] = right / recipe.atlasWidth;
                letter["LowerRight"]["y"] = bottom / recipe.atlasHeight;
                Json::Value value;
                value["Letter"] = letter;
                description["Values"].append(value);
            }
            cairo_status_t status = cairo_status(cr);
            cairo_destroy(cr);
            cairo_font_face_destroy(fontFace);
            if (status != CAIRO_STATUS_SUCCESS)
                throw std::runtime_error(cairo_status_to_string(status));
            context.writeOutput(recipe.image,
                                encodeImage(recipe.image, recipe.atlasWidth, recipe.atlasHeight, atlas.rgba()));
            context.writeOutput(recipe.json, jsonText(description));
        } catch (const std::exception& error) {
            throw std::runtime_error(recipe.json + ": " + error.what());
        }
    }
}

} // namespace datatool
