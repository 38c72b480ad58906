/*
 * Parses JSON held in memory through a read-mode serializer's own reader and hands that serializer
 * to the caller.
 */
#include "tests/support/JsonText.h"

#include <sstream>

namespace testsupport {

std::unique_ptr<DEVizedu2::Serializer> parseJson(const std::string& text)
{
    auto serializer = std::make_unique<DEVizedu2::Serializer>(DEVizedu2::Serializer::ReadMode);
    std::istringstream in(text);
    serializer->reader->parse(in);
    return serializer;
}

} // namespace testsupport
