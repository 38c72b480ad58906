#pragma once
// A quick reading of documents in the plain form the data files are written in: objects, arrays, strings
// whose escapes are the one-letter ones, numbers in JSON's own grammar, true, false and null, and no
// comments. It builds the JSON library's tree directly, appending each array element where the library's
// parser looks every index up in the array first (a tile layer's thousands of cells made most of a level's
// load). Anything else is declined, and the library's parser reads the document, so the tree, the comments
// and the error messages stay the library's own.

#include <string_view>

#include <json/value.h>

namespace DEVizedu2 {

// True with the document's tree in `root` (its payload swapped in, as the library's parser does); false,
// with `root` untouched, when the text is not wholly in the plain form.
[[nodiscard]] bool parsePlainJson(std::string_view text, Json::Value& root);

} // namespace DEVizedu2
