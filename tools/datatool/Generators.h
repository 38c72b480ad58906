#pragma once
// One generator per section of a recipe file. Each reads its entries, makes the files and hands them to the
// context. The sections and their keys are described in tools/README.md.

#include <json/value.h>

#include <vector>

#include "tools/datatool/Context.h"
#include "tools/datatool/Template.h"

namespace datatool {

void generatePictures(const Json::Value& entries, Context& context);
void generateSpriteSheets(const Json::Value& entries, Context& context);
void generateFonts(const Json::Value& entries, Context& context);
void generateTileSets(const Json::Value& entries, Context& context);
void generateTileMaps(const Json::Value& entries, Context& context);
void generateSounds(const Json::Value& entries, Context& context);

// The parameter sets an entry stands for: one, or one per element of "variants" (a list of parameter
// objects), or one per whole number of "range" ({"name": [first, last]}).
std::vector<Params> entryVariants(const Json::Value& entry);

} // namespace datatool
