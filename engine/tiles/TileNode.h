#pragma once
// The game object that shows one cell of a tile layer: a textured quad drawn with the tile shader at a fixed
// world matrix. Registered with the object factory as unmanaged; its layer owns and deletes it.

#include <string>

#include "engine/graphics/TexturedNode.h"

namespace DEVizedu2::Objects {

class TileNode : public TexturedNode {
public:
    // The built-in archetype text every tile node is made from.
    static const std::string ArchetypeText;

    // A new node of that texture and size, registered unmanaged, drawn with the tile shader at its fixed world
    // matrix; null when there is no object factory.
    [[nodiscard]] static TileNode* create(const std::string& texture, float width, float height);
    // Draws the node at the world matrix of its transform as it is now.
    void fixWorldMatrix();
};

} // namespace DEVizedu2::Objects
