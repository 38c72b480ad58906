/*
 * Builds the JSON reader or writer the mode asks for and holds it through its interface, which
 * frees it on destruction.
 */
#include "engine/serialization/Serializer.h"

#include "engine/serialization/JSONReader.h"
#include "engine/serialization/JSONWriter.h"

namespace DEVizedu2 {

Serializer::Serializer(int mode)
{
    if (mode == WriteMode)
        writer = std::make_unique<JSONWriter>();
    else if (mode == ReadMode)
        reader = std::make_unique<JSONReader>();
}

Serializer::~Serializer() = default;

} // namespace DEVizedu2
