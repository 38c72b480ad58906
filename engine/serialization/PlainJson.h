#pragma once
// A quick reading of documents in the plain form the data files are written in: objects, arrays, strings
// whose escapes are the one-letter ones, numbers in JSON's own grammar, true, false and null, and no
// comments. Anything else is declined, and the JSON library's parser reads the document, so comments, the
// library's own readings of other forms and its error messages stay the library's.

#include <string_view>

namespace DEVizedu2 {

class JsonDocument;

// True with the document read into `document`; false, with `document` untouched, when the text is not wholly
// in the plain form.
[[nodiscard]] bool parsePlainJson(std::string_view text, JsonDocument& document);

} // namespace DEVizedu2
