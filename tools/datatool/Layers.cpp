#include "tools/datatool/Layers.h"

#include <stdexcept>

namespace datatool {

namespace {

void paintLayer(Canvas& canvas, const Json::Value& layer, const Params& params, Context& context, int x, int y,
                int width, int height)
{
    if (layer.isMember("fill")) {
        Canvas patch(width, height);
        patch.fill(parseColor(requireString(layer, "fill")));
        canvas.blit(patch, x, y);
    } else if (layer.isMember("svg")) {
        std::string file = requireString(layer, "svg");
        std::string svg = expandTemplate(context.readSource(ArtFolder + file), params);
        canvas.drawSvg(svg, file, x, y, width, height);
    } else if (layer.isMember("text")) {
        TextStyle style;
        style.text = expandTemplate(requireString(layer, "text"), params);
        style.font = stringOr(layer, "font", style.font);
        style.size = numberOr(layer, "size", 0);
        style.outline = numberOr(layer, "outline", 0);
        style.align = stringOr(layer, "align", style.align);
        if (layer.isMember("color"))
            style.color = parseColor(expandTemplate(requireString(layer, "color"), params));
        if (layer.isMember("outlineColor"))
            style.outlineColor = parseColor(expandTemplate(requireString(layer, "outlineColor"), params));
        style.x = x;
        style.y = y;
        style.width = width;
        style.height = height;
        if (layer.isMember("box")) {
            const Json::Value& box = layer["box"];
            if (!box.isArray() || box.size() != 4)
                throw std::runtime_error("\"box\" must be [x, y, width, height]");
            style.x = x + box[0].asDouble();
            style.y = y + box[1].asDouble();
            style.width = box[2].asDouble();
            style.height = box[3].asDouble();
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
        Json::Value layer;
        layer["svg"] = requireString(entry, "draw");
        paintLayer(canvas, layer, params, context, x, y, width, height);
        return;
    }
    const Json::Value& layers = requireMember(entry, "layers");
    if (!layers.isArray())
        throw std::runtime_error("\"layers\" must be a list");
    for (const Json::Value& layer : layers)
        paintLayer(canvas, layer, params, context, x, y, width, height);
}

} // namespace datatool
