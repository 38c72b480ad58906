#pragma once
// A bitmap font as a cached resource: a JSON font file names one image and gives each letter's rectangle in
// texture coordinates. Each letter becomes a glyph: its aspect ratio and a unit-high quad mesh showing it.

#include <map>
#include <memory>
#include <string>

#include "engine/graphics/Mesh.h"
#include "engine/math/Vec2.h"

namespace DEVizedu2 {

struct Glyph {
    float width = 0.0f;  // the letter's texture width divided by its texture height
    float height = 1.0f;
    std::unique_ptr<Mesh> mesh; // a quad of width and height 1 centred on the origin
};

class Font {
public:
    // Reads the font file (the cache makes fonts only for files that open).
    explicit Font(const std::string& path);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    // "File", "Dimensions" and the letters of "Values"; a letter's corner that is missing keeps the previous
    // letter's.
    void load();
    // The glyph of the letter from its upper-left and lower-right texture coordinates. A letter given twice
    // keeps its first glyph; a rectangle of no height gives a glyph of width 0.
    void makeGlyph(char letter, float upperLeftU, float upperLeftV, float lowerRightU, float lowerRightV);
    // The letter's glyph; null when the font has none.
    [[nodiscard]] const Glyph* findGlyph(char letter) const;

    std::string path;
    Vec2 dimensions;       // "Dimensions", stored only
    std::string imageFile; // "File"
    std::map<char, Glyph> glyphs;
};

} // namespace DEVizedu2
