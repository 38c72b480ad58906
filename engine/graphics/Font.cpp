/*
 * Parses a font's JSON while the object is constructed and turns its letter rectangles into
 * textured quads. load walks the "Values" array and passes each usable entry to makeGlyph, which
 * fills the map findGlyph searches. The image is only kept by name here.
 */
#include "engine/graphics/Font.h"

#include "engine/graphics/GraphicsSystem.h"
#include "engine/serialization/JsonFile.h"
#include "engine/serialization/Serializer.h"
#include "engine/serialization/Vec2Json.h"

namespace DEVizedu2 {

Font::Font(const std::string& path) : path(path)
{
    load();
}

Font::~Font() = default;

void Font::load()
{
    JsonFile file(path);
    if (!file.opened()) {
        return;
    }
    VirtualReader& reader = file.reader();

    reader.read("File", imageFile);
    readVec2(reader, "Dimensions", dimensions);
    if (!reader.enter("Values", VirtualReader::KindArray)) {
        return;
    }
    Vec2 upperLeft;
    Vec2 lowerRight;
    for (unsigned i = 0; i < reader.size(); ++i) {
        if (!reader.enterIndex(i, VirtualReader::KindObject)) {
            continue;
        }
        if (reader.enter("Letter", VirtualReader::KindObject)) {
            std::string letter;
            reader.read("Char", letter);
            readVec2(reader, "UpperLeft", upperLeft);
            readVec2(reader, "LowerRight", lowerRight);
            // Glyphs are keyed by one char, so only the first byte of the string counts and an
            // empty one makes no glyph.
            if (!letter.empty()) {
                makeGlyph(letter.front(), upperLeft.x, upperLeft.y, lowerRight.x, lowerRight.y);
            }
            reader.leave();
        }
        reader.leave();
    }
    reader.leave();
}

void Font::makeGlyph(char letter, float upperLeftU, float upperLeftV, float lowerRightU, float lowerRightV)
{
    if (glyphs.contains(letter)) {
        return;
    }
    Glyph glyph;
    const float textureHeight = lowerRightV - upperLeftV;
    // From (0.25, 0.5) to (0.375, 0.75) this is 0.125 / 0.25 = 0.5. The ratio is taken in texture
    // coordinates, so it equals the pixel ratio only for a square image.
    glyph.width = textureHeight != 0.0f ? (lowerRightU - upperLeftU) / textureHeight : 0.0f;
    glyph.height = 1.0f;
    glyph.mesh = std::make_unique<Mesh>();
    Mesh& mesh = *glyph.mesh;
    // v grows downwards while y grows upwards, so the top edge at y = 0.5 takes upperLeftV. Both
    // triangles run in the same winding order.
    mesh.addTriangle(-0.5f, 0.5f, 0.0f, upperLeftU, upperLeftV,   //
                     -0.5f, -0.5f, 0.0f, upperLeftU, lowerRightV, //
                     0.5f, -0.5f, 0.0f, lowerRightU, lowerRightV);
    mesh.addTriangle(0.5f, -0.5f, 0.0f, lowerRightU, lowerRightV, //
                     0.5f, 0.5f, 0.0f, lowerRightU, upperLeftV,   //
                     -0.5f, 0.5f, 0.0f, upperLeftU, upperLeftV);
    // Without a renderer the glyph is still stored, with its triangles but no createMesh call.
    if (mesh.graphicsSystem && mesh.graphicsSystem->renderer) {
        mesh.graphicsSystem->renderer->createMesh(mesh);
    }
    glyphs.emplace(letter, std::move(glyph));
}

const Glyph* Font::findGlyph(char letter) const
{
    const auto found = glyphs.find(letter);
    return found != glyphs.end() ? &found->second : nullptr;
}

} // namespace DEVizedu2
