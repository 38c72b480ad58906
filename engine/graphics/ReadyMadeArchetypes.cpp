/*
 * Builds the archetype JSON by splicing one shared vertex list into the textured node and sprite
 * texts. The strings are filled during static initialisation, so another file's static
 * initialisers must not read them.
 */
#include "engine/graphics/ReadyMadeArchetypes.h"

namespace DEVizedu2 {
namespace {

// Two triangles share the diagonal from top right to bottom left; y 0.5 pairs with v 0, so the
// image's top row is at the top.
constexpr const char* UnitQuadVertices = R"([
      { "x1" : -0.5, "y1" : 0.5, "u1" : 0, "v1" : 0,
        "x2" : 0.5, "y2" : 0.5, "u2" : 1, "v2" : 0,
        "x3" : -0.5, "y3" : -0.5, "u3" : 0, "v3" : 1 },
      { "x1" : 0.5, "y1" : 0.5, "u1" : 1, "v1" : 0,
        "x2" : 0.5, "y2" : -0.5, "u2" : 1, "v2" : 1,
        "x3" : -0.5, "y3" : -0.5, "u3" : 0, "v3" : 1 }
    ])";

std::string texturedNodeText()
{
    return std::string(R"({
  "Type" : "TexturedNode",
  "Graphics" : { "Mesh" : { "Vertices" : )") +
           UnitQuadVertices + R"( } },
  "Transform" : {}
})";
}

std::string spriteText()
{
    return std::string(R"({
  "Type" : "TexturedNode",
  "Graphics" : { "Mesh" : { "Vertices" : )") +
           UnitQuadVertices + R"( } },
  "Animation" : { "Looping" : true, "Reversed" : false },
  "Transform" : {}
})";
}

} // namespace

const std::string texturedNodeArchetypeText = texturedNodeText();
const std::string spriteArchetypeText = spriteText();
const std::string menuItemArchetypeText = texturedNodeText();
const std::string menuArchetypeText = R"({
  "Type" : "Menu",
  "Transform" : {}
})";

} // namespace DEVizedu2
