/*
 * Turns recipe entries into encoded picture files. An entry is first spread into parameter sets,
 * one per picture, and a single set then decides the output name, the size and the drawn layers
 * together. The canvas is painted at its full size before any rows are cut away, because layers
 * are placed against the full height. The encoded bytes go out through the context, which is
 * shared by all entries. The spreading step is visible outside this file because sprite sheets use
 * it too.
 */
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "tools/datatool/Canvas.h"
#include "tools/datatool/Generators.h"
#include "tools/datatool/ImageFile.h"
#include "tools/datatool/Layers.h"

namespace datatool {

// "variants" takes precedence: a "range" in the same entry is then not read. With neither key the
// result is one set holding the entry's own parameters, so callers can loop without a special
// case. An empty "variants" list gives no sets and therefore no output.
std::vector<Params> entryVariants(const Json::Value& entry)
{
    Params base = readParams(entry, {});
    std::vector<Params> variants;
    if (entry.isMember("variants")) {
        const Json::Value& list = entry["variants"];
        if (!list.isArray())
            throw std::runtime_error("\"variants\" must be a list of parameter objects");
        for (const Json::Value& variant : list) {
            // A list item is the bare parameter object, so it is wrapped under "params" to go
            // through the same reader as the entry itself, with the base set passed along.
            Json::Value wrapper;
            wrapper["params"] = variant;
            variants.push_back(readParams(wrapper, base));
        }
    } else if (entry.isMember("range")) {
        const Json::Value& range = entry["range"];
        if (!range.isObject() || range.size() != 1)
            throw std::runtime_error("\"range\" must be {\"name\": [first, last]}");
        // The object has exactly one member by now, so front() exists and is the parameter's name.
        std::string name = range.getMemberNames().front();
        const Json::Value& bounds = range[name];
        if (!bounds.isArray() || bounds.size() != 2 || !bounds[0].isInt() || !bounds[1].isInt())
            throw std::runtime_error("\"range\" must be {\"name\": [first, last]} with whole numbers");
        // Both bounds are included: [1, 3] gives three sets, and [3, 1] gives none.
        for (int value = bounds[0].asInt(); value <= bounds[1].asInt(); ++value) {
            Params params = base;
            // Replaces a base parameter of the same name. The value is stored as a double, the
            // numeric kind a parameter can hold, and formatNumber still writes 3 as "3" in output
            // names.
            params[name] = static_cast<double>(value);
            variants.push_back(params);
        }
    } else {
        variants.push_back(base);
    }
    return variants;
}

namespace {

// "size": [width, height] in whole pixels, each a number or a formula over the variant's parameters
// ("=w"), so one entry can make a family of pictures of different sizes.
void pictureSize(const Json::Value& entry, const Params& params, int& width, int& height)
{
    const Json::Value& size = requireMember(entry, "size");
    if (!size.isArray() || size.size() != 2)
        throw std::runtime_error("\"size\" must be [width, height]");
    // Both sides are checked here first, so the caller's width and height stay untouched when
    // either one is rejected.
    int sides[2];
    for (Json::ArrayIndex k = 0; k < 2; ++k) {
        const Json::Value& value = size[k];
        // A value that is neither a number nor a formula leaves this at 0 and is refused by the
        // check below.
        double side = 0;
        if (value.isNumeric())
            side = value.asDouble();
        else if (value.isString() && !value.asString().empty() && value.asString()[0] == '=')
            side = evaluateExpression(value.asString().substr(1), params);
        // A NaN from a formula is refused too, since it never equals its own floor.
        if (side < 1 || side != std::floor(side))
            throw std::runtime_error("\"size\" values must be whole pixels (numbers or formulas starting with '=')");
        sides[k] = static_cast<int>(side);
    }
    width = sides[0];
    height = sides[1];
}

// "keepRows": [first, count]: of the picture drawn at its full size, only these rows are written. A layer
// whose top rows are wholly transparent, or whose bottom rows are always hidden behind another, then costs
// no fill for them, while the rows kept hold exactly the pixels the full drawing gives them.
std::vector<unsigned char> keptRows(const Json::Value& entry, int width, int& height, std::vector<unsigned char> rgba)
{
    // Without the key the pixels pass through and height keeps its value. Otherwise height is
    // lowered to the number of kept rows, so it always matches the returned pixels.
    if (!entry.isMember("keepRows"))
        return rgba;
    const Json::Value& rows = entry["keepRows"];
    if (!rows.isArray() || rows.size() != 2 || !rows[0].isInt() || !rows[1].isInt())
        throw std::runtime_error("\"keepRows\" must be [first, count] in whole rows");
    const int first = rows[0].asInt();
    const int count = rows[1].asInt();
    if (first < 0 || count < 1 || first + count > height)
        throw std::runtime_error("\"keepRows\" must lie within the picture's height");
    // Four bytes per pixel, computed in a wide type to keep the offsets out of int. With width 100
    // and rows [10, 20], the stride is 400 and bytes 4000 up to 12000 are kept.
    const std::ptrdiff_t stride = std::ptrdiff_t{width} * 4;
    height = count;
    return {rgba.begin() + stride * first, rgba.begin() + stride * (first + count)};
}

} // namespace

void generatePictures(const Json::Value& entries, Context& context)
{
    for (const Json::Value& entry : entries) {
        // Read outside the try block because the handler uses it as the label for errors.
        std::string outputTemplate = requireString(entry, "output");
        try {
            int quality = static_cast<int>(numberOr(entry, "quality", 90));
            for (const Params& params : entryVariants(entry)) {
                std::string output = expandTemplate(outputTemplate, params);
                int width = 0, height = 0;
                pictureSize(entry, params, width, height);
                Canvas canvas(width, height);
                paintLayers(canvas, entry, params, context, 0, 0, width, height);
                // This must be a statement of its own: it may change height, and inside the
                // encodeImage call the order in which arguments are evaluated is not fixed.
                const std::vector<unsigned char> pixels = keptRows(entry, width, height, canvas.rgba());
                context.writeOutput(output, encodeImage(output, width, height, pixels, quality));
            }
        } catch (const std::exception& error) {
            // The unexpanded name identifies the entry even when expanding it was what failed. The
            // first error ends the run through the entries; pictures already handed to the context
            // are not taken back.
            throw std::runtime_error(outputTemplate + ": " + error.what());
        }
    }
}

} // namespace datatool
