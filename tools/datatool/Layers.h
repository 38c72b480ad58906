#pragma once
// The drawing part of a recipe entry, shared by pictures, sprite-sheet frames and tiles. An entry either
// names one drawing ("draw": "folder/file.svg", under tools/art/) or lists layers painted in order:
//   {"fill": "#rrggbb[aa]"}                        the whole area in one colour
//   {"svg": "folder/file.svg"}                     a drawing, its view box fitted to the area
//   {"text": "NEW GAME", "box": [x, y, w, h], ...} a line of text (see TextStyle for the other keys)
// Drawings and texts are templates: "{{expr}}" takes the entry's parameters.

#include <json/value.h>

#include "tools/datatool/Canvas.h"
#include "tools/datatool/Context.h"
#include "tools/datatool/Template.h"

namespace datatool {

constexpr const char* ArtFolder = "tools/art/";

// Paints the entry's layers into the area (x, y, width, height) of the canvas.
void paintLayers(Canvas& canvas, const Json::Value& entry, const Params& params, Context& context, int x, int y,
                 int width, int height);

} // namespace datatool
