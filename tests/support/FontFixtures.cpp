/*
 * Builds a font description as JSON text, one entry per letter, with the index in the string
 * deciding the place in the image.
 */
#include "tests/support/FontFixtures.h"

#include <sstream>

namespace testsupport {

std::string halfWideFontText(const std::string& letters, const std::string& imageFile)
{
    std::ostringstream text;
    text << "{\n  \"File\": \"" << imageFile << "\",\n  \"Dimensions\": {\"x\": 512, \"y\": 64},\n  \"Values\": [";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // An unescaped quote or backslash would break the JSON string.
        const std::string letter = letters[i] == '"' || letters[i] == '\\' ? std::string("\\") + letters[i]
                                                                           : std::string(1, letters[i]);
        // Letter 2 spans x 0.1 to 0.15. The comma precedes each entry but the first.
        text << (i ? "," : "") << "\n    {\"Letter\": {\"Char\": \"" << letter << "\", \"UpperLeft\": {\"x\": "
             << 0.05 * static_cast<double>(i) << ", \"y\": 0}, \"LowerRight\": {\"x\": "
             << 0.05 * static_cast<double>(i + 1) << ", \"y\": 0.1}}}";
    }
    text << "\n  ]\n}\n";
    return text.str();
}

} // namespace testsupport
