#pragma once
// A JSON text in a test read into a reading serializer, as a loader reads a file.

#include <memory>
#include <string>

#include "engine/serialization/Serializer.h"

namespace testsupport {

// The text parsed by the JSON reader; a syntax error keeps what was read before it.
[[nodiscard]] std::unique_ptr<DEVizedu2::Serializer> parseJson(const std::string& text);

} // namespace testsupport
