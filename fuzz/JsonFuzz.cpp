// The quick reading of plain documents against the JSON library's parser: whatever the quick reading takes,
// the library takes too, into the same tree.

#include <cstdlib>
#include <string>

#include <json/json.h>

#include "engine/serialization/PlainJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Json::Value quick;
    if (!DEVizedu2::parsePlainJson(text, quick)) {
        return 0;
    }
    Json::Value library;
    if (!Json::Reader().parse(text.data(), text.data() + text.size(), library, true) || !(quick == library)) {
        std::abort();
    }
    return 0;
}
