/*
 * Paints a recipe entry into one rectangle of a canvas, be it a whole picture or a single frame.
 * paintLayers walks the entry's layers in list order, later ones on top, and paintLayer resolves
 * the parameters of each before handing it to the Canvas. Source drawings are read through the
 * Context, which records them as build inputs.
 */
#include "tools/datatool/Layers.h"

#include <stdexcept>

namespace datatool {

namespace {

// A layer's "box", [x, y, width, height] within the picture or frame; each value a number or a formula
// over the parameters ("=10 + 4 * i"), so a piece can move from frame to frame.
void readBox(const Json::Value& json, const Params& params, double box[4])
{
    if (!json.isArray() || json.size() != 4)
        throw std::runtime_error("\"box\" must be [x, y, width, height]");
    for (Json::ArrayIndex k = 0; k < 4; ++k) {
        const Json::Value& value = json[k];
        // The '=' is cut off before evaluation, so "=10 + 4 * i" with i = 3 yields 22. Text
        // without it throws.
        if (value.isNumeric())
            box[k] = value.asDouble();
        else if (value.isString() && !value.asString().empty() && value.asString()[0] == '=')
            box[k] = evaluateExpression(value.asString().substr(1), params);
        else
            throw std::runtime_error("\"box\" values must be numbers or formulas starting with '='");
    }
}

// The first key found decides the kind, in the order fill, svg, text; a layer with both "fill" and
// "svg" is only filled.
void paintLayer(Canvas& canvas, const Json::Value& layer, const Params& params, Context& context, int x, int y,
                int width, int height)
{
    if (layer.isMember("fill")) {
        // Canvas::fill covers a whole canvas, so a patch of the region's size limits the colour to
        // this rectangle. Blitting blends it, so a translucent fill lets lower layers show
        // through.
        Canvas patch(width, height);
        patch.fill(parseColor(requireString(layer, "fill")));
        canvas.blit(patch, x, y);
    } else if (layer.isMember("svg")) {
        std::string file = requireString(layer, "svg");
        // Parameters are put into the SVG source before it is rasterised, so one drawing can serve
        // many variants.
        std::string svg = expandTemplate(context.readSource(ArtFolder + file), params);
        double box[4] = {0, 0, static_cast<double>(width), static_cast<double>(height)};
        if (layer.isMember("box"))
            readBox(layer["box"], params, box);
        // The box is relative to the region: with x = 64 and a box starting at 10, the drawing
        // begins at 74. Without a box it takes the whole region.
        canvas.drawSvg(svg, file, x + box[0], y + box[1], box[2], box[3]);
    } else if (layer.isMember("text")) {
        TextStyle style;
        style.text = expandTemplate(requireString(layer, "text"), params);
        style.font = stringOr(layer, "font", style.font);
        // 0 makes drawText start from the height of the box.
        style.size = numberOr(layer, "size", 0);
        style.outline = numberOr(layer, "outline", 0);
        style.align = stringOr(layer, "align", style.align);
        // Colours are expanded before parsing, so a parameter can supply them; a fill's colour is
        // parsed as written.
        if (layer.isMember("color"))
            style.color = parseColor(expandTemplate(requireString(layer, "color"), params));
        if (layer.isMember("outlineColor"))
            style.outlineColor = parseColor(expandTemplate(requireString(layer, "outlineColor"), params));
        style.x = x;
        style.y = y;
        style.width = width;
        style.height = height;
        if (layer.isMember("box")) {
            double box[4];
            readBox(layer["box"], params, box);
            style.x = x + box[0];
            style.y = y + box[1];
            style.width = box[2];
            style.height = box[3];
        }
        canvas.drawText(style, context);
    } else {
        throw std::runtime_error("a layer needs \"fill\", \"svg\" or \"text\"");
    }
}

} // namespace

void paintLayers(Canvas& canvas, const Json::Value& entry, const Params& params, Context& context, int x, int y,
                 int width, int height)
{
    if (entry.isMember("draw")) {
        // "draw" is shorthand for a single svg layer without a box, and it wins over "layers" when
        // an entry has both.
        Json::Value layer;
        layer["svg"] = requireString(entry, "draw");
        paintLayer(canvas, layer, params, context, x, y, width, height);
        return;
    }
    const Json::Value& layers = requireMember(entry, "layers");
    if (!layers.isArray())
        throw std::runtime_error("\"layers\" must be a list");
    // An empty list paints nothing and is no error.
    for (const Json::Value& layer : layers)
        paintLayer(canvas, layer, params, context, x, y, width, height);
}

} // namespace datatool
