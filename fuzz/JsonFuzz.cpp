// The quick reading of plain documents against the JSON library's parser: whatever the quick reading takes,
// the library takes too, into the same values; and the library's tree copied into a document and back is the
// library's tree again.

#include <cstdlib>
#include <exception>
#include <string>

#include <json/json.h>

#include "engine/serialization/JsonDocument.h"
#include "engine/serialization/PlainJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Json::Value library;
    bool libraryParsed = false;
    try {
        libraryParsed = Json::Reader().parse(text.data(), text.data() + text.size(), library, true);
    } catch (const std::exception&) {
        // past the library's nesting limit: what it built up to there is still copied below
    }
    const DEVizedu2::JsonDocument copied = DEVizedu2::JsonDocument::fromLibrary(library);
    if (!(copied.toLibrary(copied.root()) == library)) {
        std::abort();
    }
    DEVizedu2::JsonDocument quick;
    if (!DEVizedu2::parsePlainJson(text, quick)) {
        return 0;
    }
    if (!libraryParsed || !(quick == copied) || !(quick.toLibrary(quick.root()) == library)) {
        std::abort();
    }
    return 0;
}
