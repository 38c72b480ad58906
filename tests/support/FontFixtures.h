#pragma once
// Font files for the font and label tests.

#include <string>

namespace testsupport {

// The text of a font file whose letters (in order) sit side by side in one row of the image, each 0.05 wide
// and 0.1 high in texture coordinates: every glyph has aspect ratio 0.5. Letter i spans u 0.05 i to
// 0.05 (i + 1), v 0 to 0.1.
[[nodiscard]] std::string halfWideFontText(const std::string& letters, const std::string& imageFile);

} // namespace testsupport
