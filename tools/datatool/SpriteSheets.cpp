// Sprite sheets: the frames of one animation drawn from one template, packed left to right and then in
// rows without gaps, on a picture whose sides are powers of two; the JSON description names frame i
// "<name>_<ii>" and gives its rectangle, the size the animation's quad is built from.

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "tools/datatool/Canvas.h"
#include "tools/datatool/Generators.h"
#include "tools/datatool/ImageFile.h"
#include "tools/datatool/Layers.h"

namespace datatool {

namespace {

// An exact power is kept: 256 stays 256, while 300 becomes 512. Values of 1 or less give 1.
int powerOfTwoAtLeast(int value)
{
    int power = 1;
    while (power < value)
        power *= 2;
    return power;
}

// Two digits are a minimum: index 7 gives "_07" and index 123 gives "_123".
std::string frameName(const std::string& sheetName, int index)
{
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_%02d", index);
    return sheetName + suffix;
}

// Builds one sheet for one variant: it collects the parameters per frame, fixes the grid, then
// draws each frame and records its rectangle in the same pass, so picture and description cannot
// drift apart.
void makeSheet(const Json::Value& entry, const Params& variant, Context& context)
{
    std::string name = expandTemplate(requireString(entry, "name"), variant);
    std::string folder = expandTemplate(requireString(entry, "folder"), variant);
    int frameWidth = 0, frameHeight = 0;
    requireSize(entry, "frameSize", frameWidth, frameHeight);

    const Json::Value& frames = requireMember(entry, "frames");
    std::vector<Params> frameParams;
    if (frames.isInt()) {
        // A plain count repeats the same parameters; the frames then differ only through "i" and
        // "n", which are set when drawing.
        for (int i = 0; i < frames.asInt(); ++i)
            frameParams.push_back(variant);
    } else if (frames.isArray()) {
        for (const Json::Value& frame : frames) {
            Json::Value wrapper;
            wrapper["params"] = frame;
            frameParams.push_back(readParams(wrapper, variant));
        }
    } else {
        throw std::runtime_error("\"frames\" must be a count or a list of parameter objects");
    }
    int count = static_cast<int>(frameParams.size());
    if (count == 0)
        throw std::runtime_error("a sheet needs at least one frame");

    // A near-square grid: 10 frames give 4 columns, and (10 + 3) / 4 rounds up to 3 rows. With
    // frames of 64 by 64, the 256 by 192 area sits on a 256 by 256 sheet, the rest left unused.
    int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    int rows = (count + columns - 1) / columns;
    int sheetWidth = powerOfTwoAtLeast(columns * frameWidth);
    int sheetHeight = powerOfTwoAtLeast(rows * frameHeight);

    // The same string is the file's output name and the reference inside the description, so the
    // two must not be built separately.
    std::string image = folder + "/" + name + "_sheet.png";
    Json::Value description;
    description["meta"]["image"] = image;
    description["meta"]["size"]["w"] = sheetWidth;
    description["meta"]["size"]["h"] = sheetHeight;
    description["frames"] = Json::Value(Json::arrayValue);

    Canvas sheet(sheetWidth, sheetHeight);
    for (int i = 0; i < count; ++i) {
        Params params = frameParams[i];
        // Set after the copy, so they override parameters of the same name. "i" counts from 0, so
        // i / n never reaches 1 and a full-turn animation does not repeat its first frame at the
        // end.
        params["i"] = static_cast<double>(i);
        params["n"] = static_cast<double>(count);
        // A canvas of its own per frame confines the drawing to the frame's area, so nothing
        // spills into its neighbours on the sheet.
        Canvas frame(frameWidth, frameHeight);
        paintLayers(frame, entry, params, context, 0, 0, frameWidth, frameHeight);
        // With 4 columns, frame 5 lands in column 1 of row 1.
        int x = (i % columns) * frameWidth;
        int y = (i / columns) * frameHeight;
        sheet.blit(frame, x, y);

        Json::Value record;
        record["filename"] = frameName(name, i);
        record["frame"]["x"] = x;
        record["frame"]["y"] = y;
        record["frame"]["w"] = frameWidth;
        record["frame"]["h"] = frameHeight;
        // Equal to the frame's size, because frames are packed whole and not trimmed.
        record["sourceSize"]["w"] = frameWidth;
        record["sourceSize"]["h"] = frameHeight;
        description["frames"].append(record);
    }
    context.writeOutput(image, encodeImage(image, sheetWidth, sheetHeight, sheet.rgba()));
    context.writeOutput(folder + "/" + name + "_sheet.json", jsonText(description));
}

} // namespace

void generateSpriteSheets(const Json::Value& entries, Context& context)
{
    for (const Json::Value& entry : entries) {
        // The unexpanded name, read before the try block, labels errors from any of the entry's
        // variants.
        std::string name = requireString(entry, "name");
        try {
            for (const Params& variant : entryVariants(entry))
                makeSheet(entry, variant, context);
        } catch (const std::exception& error) {
            throw std::runtime_error("sheet " + name + ": " + error.what());
        }
    }
}

} // namespace datatool
