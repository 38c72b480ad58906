#include "engine/graphics/Font.h"

#include <fstream>

#include "engine/graphics/GraphicsSystem.h"
#include "engine/serialization/Serializer.h"

namespace DEVizedu2 {

Font::Font(const std::string& path) : path(path)
{
    load();
}

Font::~Font() = default;

void Font::load()
{
    std::ifstream file(path);
    if (!file.is_open()) {
        return;
    }
    Serializer serializer(Serializer::ReadMode);
    VirtualReader& reader = *serializer.reader;
    reader.parse(file, path);

    reader.read("File", imageFile);
    if (reader.enter("Dimensions", VirtualReader::KindObject)) {
        reader.read("x", dimensions.x);
        reader.read("y", dimensions.y);
        reader.leave();
    }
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
            if (reader.enter("UpperLeft", VirtualReader::KindObject)) {
                reader.read("x", upperLeft.x);
                reader.read("y", upperLeft.y);
                reader.leave();
            }
            if (reader.enter("LowerRight", VirtualReader::KindObject)) {
                reader.read("x", lowerRight.x);
                reader.read("y", lowerRight.y);
                reader.leave();
            }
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
    glyph.width = textureHeight != 0.0f ? (lowerRightU - upperLeftU) / textureHeight : 0.0f;
    glyph.height = 1.0f;
    glyph.mesh = std::make_unique<Mesh>();
    Mesh& mesh = *glyph.mesh;
    mesh.addTriangle(-0.5f, 0.5f, 0.0f, upperLeftU, upperLeftV,   //
                     -0.5f, -0.5f, 0.0f, upperLeftU, lowerRightV, //
                     0.5f, -0.5f, 0.0f, lowerRightU, lowerRightV);
    mesh.addTriangle(0.5f, -0.5f, 0.0f, lowerRightU, lowerRightV, //
                     0.5f, 0.5f, 0.0f, lowerRightU, upperLeftV,   //
                     -0.5f, 0.5f, 0.0f, upperLeftU, upperLeftV);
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
