#pragma once
// The ready-made textured quad, the building block of menus, HUDs and screens.

#include <string>

#include "engine/objects/GameObject.h"

namespace DEVizedu2::Objects {

class TexturedNode : public GameObject {
public:
    // A width x height quad centred on its position, showing the texture. A managed node is updated and
    // deleted by the object factory; an unmanaged one belongs to the caller. Null without an object factory.
    static TexturedNode* create(const std::string& textureFile, float width, float height, bool managed);
};

} // namespace DEVizedu2::Objects
